# Sourced by the browser tests: each ends the test as skipped (status 77) when what it needs is
# not there.

# The system's Chromium and npm's puppeteer-core beside the tests.
require_browser() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  if [ ! -x /usr/bin/chromium ] || [ ! -d "$here/node_modules/puppeteer-core" ]; then
    echo "SKIP: Chromium or puppeteer-core is not installed (scripts/install-deps installs both)"
    exit 77
  fi
}

# A file of the browser build.
require_web_build() {
  if [ ! -f "$1" ]; then
    echo "SKIP: no browser build: $1 is missing (scripts/web makes it)"
    exit 77
  fi
}
