#!/usr/bin/env bash
# Prints how many compiles or test processes to run at once: one per core this process may run
# on, fewer when the memory free now cannot hold that many of MB megabytes each (default 1000),
# never fewer than one. JOBS, when set, is the most it prints.
set -euo pipefail
per_job_mb=${1:-1000}
jobs=$(nproc)
free_mb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo)
((free_mb / per_job_mb < jobs)) && jobs=$((free_mb / per_job_mb))
[[ -n ${JOBS:-} ]] && ((JOBS < jobs)) && jobs=$JOBS
((jobs < 1)) && jobs=1
echo "$jobs"
