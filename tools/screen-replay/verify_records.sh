#!/usr/bin/env bash
# Replays one shard of the runs the desktop tests recorded (the folder
# SCREEN_REPLAY_RECORDS) on another build of screen-replay: each must give
# the same digest. Exits 77 (skipped) when no records are given.
# usage: verify_records.sh SCREEN_REPLAY SHARD SHARDS SHARD_FILE
set -euo pipefail
replay=$1 shard=$2 shards=$3 shard_file=$4
records=${SCREEN_REPLAY_RECORDS:-}
if [ -z "$records" ]; then
  echo "SCREEN_REPLAY_RECORDS is not set: no recorded runs to replay"
  exit 77
fi
files=("$records"/*.tsv)
if [ ! -e "${files[0]}" ]; then
  echo "no recorded runs in $records" >&2
  exit 1
fi
# The same run recorded twice is replayed once.
LC_ALL=C sort -u "${files[@]}" | awk -v shard="$shard" -v shards="$shards" \
  'NR % shards == shard' >"$shard_file"
exec "$replay" --verify "$shard_file"
