# Shared by the dev/fetch-* scripts: a private apt configuration (its own sources list, state and
# cache) that reads source packages from the archive this machine already uses. The archive's
# address and suite are read from the machine's own apt sources at run time and never written into
# the repository.

# The first Debian archive address of this machine's apt sources.
apt_source_archive_address() {
  local uri=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)
  fi
  printf '%s' "$uri"
}

# The machine's own release (its first suite), so that a source package matches the binary
# packages installed from the same archive.
apt_source_machine_suite() {
  local suite=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    suite=$(awk '/^Suites:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$suite" ] && [ -f /etc/apt/sources.list ]; then
    suite=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $(i + 1); exit } }' /etc/apt/sources.list)
  fi
  printf '%s' "$suite"
}

# apt_source_setup WORK SUITE NAME: the private configuration in WORK for SUITE's main sources,
# left in the array apt_opts; its lists are updated. NAME is the calling script, for messages.
apt_source_setup() {
  local work=$1 suite=$2 name=$3 uri
  uri=$(apt_source_archive_address)
  if [ -z "$uri" ] || [ -z "$suite" ]; then
    echo "$name: found no Debian archive in this machine's apt sources." >&2
    return 1
  fi
  mkdir -p "$work/etc" "$work/state/lists/partial" "$work/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main" >"$work/etc/sources.list"
  apt_opts=(
    -o "Dir::Etc::SourceList=$work/etc/sources.list"
    -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State=$work/state"
    -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Dir::Cache=$work/cache"
    -o "APT::Sandbox::User=root"
  )
  apt-get "${apt_opts[@]}" -qq update
}
