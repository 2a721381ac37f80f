#!/usr/bin/env bash
# A diskette that the system itself refuses to write: drive B's folder is bound read-only onto
# itself in a mount namespace of the test's own, with no write-protect option given. The copy
# stops at its first write with the error lines, as on a write-protected diskette, the menu comes
# back, and nothing is left on the diskette.
# shellcheck source=disk_session.bash
source "$(dirname "$0")/disk_session.bash"
require_private_mounts
make_reference

# The mount command runs in the namespace, where $B is drive B's folder.
# shellcheck disable=SC2016
run_copy_in_namespace read_only 'mount --bind "$B" "$B"; mount -o remount,bind,ro "$B"'
expect_error_screens read_only
expect_kept read_only 0 -

echo "a read-only diskette stops the copy with the error lines"
