# Sourced by run-demo.sh and run-tests.sh: how many build and test jobs to
# run at once. CMAKE_BUILD_PARALLEL_LEVEL, else a -jN in MAKEFLAGS, else one
# per core.
swivel_jobs() {
  local j=${CMAKE_BUILD_PARALLEL_LEVEL:-}
  if [ -z "$j" ] && [[ "${MAKEFLAGS:-}" =~ (^|[[:space:]])-j[[:space:]]*([0-9]+) ]]; then
    j=${BASH_REMATCH[2]}
  fi
  [[ "$j" =~ ^[1-9][0-9]*$ ]] || j=$(nproc)
  echo "$j"
}
