# The browser build (scripts/web, with Emscripten): the machine, the program and the web host,
# nothing that needs the computer's own libraries. The character set and the program disk come
# from a native build, whose tools make them.
set(JUBILORA_NATIVE_BUILD "" CACHE PATH
    "Native build folder whose character set and program disk the pages take")
if(NOT EXISTS ${JUBILORA_NATIVE_BUILD}/generated/charset_data.cpp
   OR NOT EXISTS ${JUBILORA_NATIVE_BUILD}/disk)
  message(FATAL_ERROR "JUBILORA_NATIVE_BUILD must name a native build with its character set and "
                      "program disk built (scripts/web does that)")
endif()

set(src ${CMAKE_SOURCE_DIR}/src)
set(web ${src}/hosts/web)

# Exceptions as JavaScript calls: the wait-in-the-browser pass cannot handle wasm's own.
add_compile_options(-fexceptions -ffp-contract=off)
add_link_options(-fexceptions)

# The machine, with only the adapter for files in folders (the page's own file system), and
# none of the printers and pictures of the computer it runs on.
file(GLOB machine_sources CONFIGURE_DEPENDS ${src}/machine/*.cpp)
file(GLOB program_sources CONFIGURE_DEPENDS
     ${src}/core/*.cpp ${src}/pictures/*.cpp ${src}/video/*.cpp ${src}/pacing/*.cpp
     ${src}/show/*.cpp ${src}/ui/*.cpp ${src}/print/*.cpp ${src}/diskmaker/*.cpp)
add_library(jubilora_web_program STATIC
  ${machine_sources} ${program_sources}
  ${JUBILORA_NATIVE_BUILD}/generated/charset_data.cpp
  ${src}/app/program_disk.cpp
  ${src}/adapters/posix_folder_store.cpp ${src}/adapters/regular_file.cpp
  ${src}/adapters/staged_file.cpp ${src}/adapters/write_all.cpp ${src}/adapters/printer_page.cpp
  ${src}/adapters/fold_guides.cpp
  ${src}/hosts/web/web_host.cpp ${src}/hosts/web/video_host.cpp
  ${src}/hosts/shared/frame_planes.cpp ${src}/hosts/shared/key_script.cpp
  ${src}/hosts/shared/typed_text.cpp)
target_include_directories(jubilora_web_program PUBLIC ${src})
target_compile_definitions(jubilora_web_program PRIVATE JUBILORA_INSTALLED_DISK="disk")
target_link_libraries(jubilora_web_program PRIVATE jubilora_warnings)

# What both pages are made of: the page template, the page's script and the host's calls into it.
set(page_link_options
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_IMPORTS=['jubilora_page_wait','jubilora_page_wait_for_start']"
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sMINIFY_HTML=0
  --js-library ${web}/library.js "SHELL:--pre-js ${web}/printout_pdf.js"
  "SHELL:--pre-js ${web}/page.js")
# The whole program's page also takes touch, fits any screen, sends what it made and keeps
# itself for use with no network.
set(site_scripts ${web}/fit.js ${web}/touch_keys.js ${web}/send_panel.js ${web}/offline.js
                 ${web}/site.js)
set(page_sources ${web}/library.js ${web}/printout_pdf.js ${web}/page.js ${web}/shell.html
                 ${site_scripts})

# What the page adds to the template's head and body: JUBILORA_PAGE_HEAD and JUBILORA_PAGE_BODY
# as the caller has set them (they hold CSS, whose semicolons no argument list would keep).
function(add_page target output title disk)
  set(JUBILORA_PAGE_TITLE ${title})
  # Only the whole program, served with its other files, can make a video.
  set(JUBILORA_PAGE_VIDEO_MAKER "")
  if(NOT "-sSINGLE_FILE" IN_LIST ARGN)
    set(JUBILORA_PAGE_VIDEO_MAKER "<script src=\"video_maker.js\"></script>")
  endif()
  configure_file(${web}/shell.html ${CMAKE_CURRENT_BINARY_DIR}/${target}-shell.html @ONLY)
  add_executable(${target} ${src}/app/web_main.cpp)
  target_link_libraries(${target} PRIVATE jubilora_web_program jubilora_warnings)
  target_link_options(${target} PRIVATE ${page_link_options} ${ARGN}
                      --shell-file ${CMAKE_CURRENT_BINARY_DIR}/${target}-shell.html
                      --embed-file ${disk}@/disk)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output} SUFFIX .html
                        LINK_DEPENDS "${page_sources}")
endfunction()

# The whole program, to serve from any web server: index.html, index.js and index.wasm, the
# program disk built in, drive B: in the browser's storage.
set(site_pre_js)
foreach(script ${site_scripts})
  list(APPEND site_pre_js "SHELL:--pre-js ${script}")
endforeach()
set(JUBILORA_PAGE_HEAD "<link rel=\"manifest\" href=\"manifest.webmanifest\">
<link rel=\"stylesheet\" href=\"phone.css\">
<link rel=\"icon\" href=\"icons/jubilora-192.png\">
<link rel=\"apple-touch-icon\" href=\"icons/jubilora-192.png\">
<meta name=\"theme-color\" content=\"#000000\">")
set(JUBILORA_PAGE_BODY "")
add_page(jubilora_page index "Jubilora" ${JUBILORA_NATIVE_BUILD}/disk -lidbfs.js ${site_pre_js})
set_target_properties(jubilora_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

# The site's other files: its manifest and home-screen icons, its style, its service worker.
set(site ${CMAKE_BINARY_DIR}/site)
set(site_files)
foreach(file manifest.webmanifest phone.css service_worker.js)
  add_custom_command(OUTPUT ${site}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${web}/${file} ${site}/${file}
                     DEPENDS ${web}/${file})
  list(APPEND site_files ${site}/${file})
endforeach()
foreach(size 192 256 512)
  set(icon ${CMAKE_SOURCE_DIR}/assets/icons/jubilora-${size}.png)
  add_custom_command(OUTPUT ${site}/icons/jubilora-${size}.png
                     COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${site}/icons/jubilora-${size}.png
                     DEPENDS ${icon})
  list(APPEND site_files ${site}/icons/jubilora-${size}.png)
endforeach()
add_custom_target(site_files ALL DEPENDS ${site_files})

# The greeting page: one file, everything built in, that plays a greeting disk once for the
# recipient the native program writes in place of the marker below.
file(STRINGS ${src}/diskmaker/copy_list.h copied REGEX "^ *{\"[A-Z0-9.]+\", [0-9]+},")
set(greeting_disk ${CMAKE_BINARY_DIR}/greeting-disk)
file(MAKE_DIRECTORY ${greeting_disk})
set(greeting_files)
foreach(line ${copied})
  string(REGEX REPLACE "^ *{\"([A-Z0-9.]+)\".*" "\\1" name "${line}")
  add_custom_command(OUTPUT ${greeting_disk}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${JUBILORA_NATIVE_BUILD}/disk/${name}
                             ${greeting_disk}/${name}
                     DEPENDS ${JUBILORA_NATIVE_BUILD}/disk/${name})
  list(APPEND greeting_files ${greeting_disk}/${name})
endforeach()
add_custom_target(greeting_disk DEPENDS ${greeting_files})
# Its head and body hold the recipient's name where the native program writes it, its own style
# and, after page.js, its own script.
file(READ ${web}/greeting_page_head.html greeting_head)
file(READ ${web}/greeting_page.css greeting_style)
file(READ ${web}/greeting_page_body.html JUBILORA_PAGE_BODY)
set(JUBILORA_PAGE_HEAD "${greeting_head}<style>\n${greeting_style}</style>")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web}/greeting_page_head.html
             ${web}/greeting_page.css ${web}/greeting_page_body.html)
add_page(greeting_page GREETING "A birthday greeting for {{JUBILORA RECIPIENT NAME}}"
         ${greeting_disk} -sSINGLE_FILE --post-js ${web}/greeting_page.js)
set_property(TARGET greeting_page APPEND PROPERTY LINK_DEPENDS ${web}/greeting_page.js)
add_dependencies(greeting_page greeting_disk)
# Also under the name the disk maker gives it on a greeting disk, and in the site, which fills it
# in for the greeting disks made there.
add_custom_command(TARGET greeting_page POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/GREETING.html
                           ${CMAKE_BINARY_DIR}/GREETING.HTM
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/GREETING.html
                           ${CMAKE_BINARY_DIR}/site/GREETING.HTM)
set_target_properties(greeting_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The greeting filmed in a worker of the whole program's page, for "Save as video": the page's
# video_maker.js starts video_worker.js, which runs greeting-film.js and .wasm (the greeting disk
# built in) and puts the frames and sound through the browser's encoders into the file with the
# muxer from npm.
add_executable(greeting_film ${src}/app/web_video_main.cpp)
target_link_libraries(greeting_film PRIVATE jubilora_web_program jubilora_warnings)
target_link_options(greeting_film PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=['jubilora_video_catch_up']"
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=worker -sMODULARIZE -sEXPORT_NAME=createGreetingFilm
  --js-library ${web}/video_library.js --embed-file ${greeting_disk}@/disk)
set_target_properties(greeting_film PROPERTIES OUTPUT_NAME greeting-film SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
                      LINK_DEPENDS ${web}/video_library.js)
add_dependencies(greeting_film greeting_disk)
set(muxer ${web}/node_modules/mediabunny/dist/bundles/mediabunny.min.mjs)
if(NOT EXISTS ${muxer})
  message(FATAL_ERROR "${muxer} is missing (scripts/install-deps installs it)")
endif()
set(video_maker_files)
foreach(file ${web}/video_maker.js ${web}/video_worker.js ${muxer})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${CMAKE_BINARY_DIR}/site/${name}
                     DEPENDS ${file})
  list(APPEND video_maker_files ${CMAKE_BINARY_DIR}/site/${name})
endforeach()
add_custom_target(video_maker ALL DEPENDS ${video_maker_files})
