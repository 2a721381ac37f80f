# cmake -DFROM=FILE -DTO=FILE -P copy_if_present.cmake: TO becomes a copy of FROM, or is removed
# when there is no FROM, so that it never outlives what it copies.
if(EXISTS ${FROM})
  file(COPY_FILE ${FROM} ${TO} ONLY_IF_DIFFERENT)
else()
  file(REMOVE ${TO})
endif()
