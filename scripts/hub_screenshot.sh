#!/bin/sh
# Draws the hub after consent offscreen and saves it as docs/hub.png (needs a
# built build/ and the sqlite3 tool).
set -eu
cd "$(dirname "$0")/.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
sqlite3 "$data/prefs.sqlite" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;
   INSERT INTO prefs VALUES('PrivacyPolicyAgreed','int',1);"
build/game --screenshot docs/hub.png --frames 30 --size 1280x720 --data-dir "$data" >/dev/null 2>&1
echo "wrote docs/hub.png"
