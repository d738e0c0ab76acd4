# Shared by the dev/fetch-* scripts: a private apt configuration (its own sources list, state and
# cache) that reads source packages from the archive this machine already uses. The archive's
# address and suite are read from the machine's own apt sources at run time and never written into
# the repository.

# apt_source_machine_value FIELD: the first value of FIELD ("URIs" or "Suites") in this machine's
# Debian sources (deb822 form), or else of the first non-security "deb" line of sources.list (the
# address, or the suite after it).
apt_source_machine_value() {
  local field=$1 value="" after=0
  if [ "$field" = Suites ]; then after=1; fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    value=$(awk -v field="$field:" '$1 == field {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$value" ] && [ -f /etc/apt/sources.list ]; then
    value=$(awk -v after="$after" '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $(i + after); exit } }' /etc/apt/sources.list)
  fi
  printf '%s' "$value"
}

# The machine's own release (its first suite), so that a source package matches the binary
# packages installed from the same archive.
apt_source_machine_suite() { apt_source_machine_value Suites; }

# apt_source_setup WORK SUITE NAME: the private configuration in WORK for SUITE's main sources,
# left in the array apt_opts; its lists are updated. NAME is the calling script, for messages.
apt_source_setup() {
  local work=$1 suite=$2 name=$3 uri
  uri=$(apt_source_machine_value URIs)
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
