#!/usr/bin/env bash
# Checks one of the files the desktop reads with the validator made for it, and fails on
# anything it finds worth saying, not only on errors.
#   tests/packaging/validate_file.sh desktop  FILE.desktop   (desktop-file-validate)
#   tests/packaging/validate_file.sh metainfo FILE.xml       (appstreamcli; errors and warnings fail)
#   tests/packaging/validate_file.sh manual   FILE.6         (groff with every warning on)
set -u
[ $# -eq 2 ] || { echo "usage: $0 desktop|metainfo|manual FILE" >&2; exit 2; }
kind=$1 file=$2
[ -f "$file" ] || { echo "validate: no such file: $file" >&2; exit 1; }
case $kind in
  desktop) out=$(desktop-file-validate "$file" 2>&1); rc=$?; bad=$out ;;
  metainfo)
    out=$(appstreamcli validate --no-net --explain "$file" 2>&1); rc=$?
    bad=$(printf '%s\n' "$out" | grep -E '^[EW]: ') ;;
  manual) out=$(LC_ALL=C.UTF-8 groff -man -ww -z "$file" 2>&1); rc=$?; bad=$out ;;
  *) echo "validate: unknown kind $kind" >&2; exit 2 ;;
esac
[ -n "$out" ] && printf '%s\n' "$out"
if [ $rc -ne 0 ] || [ -n "$bad" ]; then
  echo "validate: FAIL: $kind check of $file (exit status $rc)" >&2
  exit 1
fi
echo "validate: $file passes the $kind check"
