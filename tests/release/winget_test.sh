#!/usr/bin/env bash
# Checks the winget manifests of a release against winget's manifest schema
# 1.6.0 and against the release itself: the three manifests of the package
# (version, installer, default locale) each with the fields the schema
# requires, of its types, patterns, limits and values, and no field it
# doesn't name; the three agreeing on package, version and locale; the
# installer's SHA-256 and file name those of the installer given, the version
# the project's. Files are UTF-8 without a byte order mark, with LF.
#
#   tests/release/winget_test.sh MANIFEST_DIR INSTALLER VERSION
#   tests/release/winget_test.sh --faults
#
# --faults proves the check: it writes the manifests of a made-up installer
# with packaging/winget.sh, finds them sound, then breaks them one way at a
# time from a table and expects each broken copy to fail for its reason.
set -euo pipefail
export LC_ALL=C.UTF-8
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# --- the schema's rules ---------------------------------------------------------

control=$'\x01-\x1f'
id_part="[^.[:space:]\\/:*?\"<>|${control}]{1,32}"
declare -A patterns=(
  [id]="^${id_part}(\\.${id_part}){1,7}$"
  [version]="^[^\\/:*?\"<>|${control}]+$"
  [locale]='^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$'
  [manifest_version]='^(0|[1-9][0-9]{0,4})\.(0|[1-9][0-9]{0,4})\.(0|[1-9][0-9]{0,4})$'
  [url]='^[Hh][Tt][Tt][Pp][Ss]?://.+$'
  [sha256]='^[A-Fa-f0-9]{64}$'
  [date]='^[0-9]{4}-[0-9]{2}-[0-9]{2}$'
)

# The fields the schema names for each kind of manifest (winget warns of any
# other, most likely a misspelt one, so this check fails on it), and
# the type of those this check reads: s string, l list of strings, L list of
# mappings, m mapping. Installer fields may sit at the root or in an entry.
declare -A fields
fields[version]="PackageIdentifier PackageVersion DefaultLocale ManifestType ManifestVersion"
fields[defaultLocale]="PackageIdentifier PackageVersion PackageLocale Publisher PublisherUrl PublisherSupportUrl
  PrivacyUrl Author PackageName PackageUrl License LicenseUrl Copyright CopyrightUrl ShortDescription
  Description Moniker Tags Agreements ReleaseNotes ReleaseNotesUrl PurchaseUrl InstallationNotes
  Documentations Icons ManifestType ManifestVersion"
entry_fields="InstallerLocale Platform MinimumOSVersion InstallerType NestedInstallerType NestedInstallerFiles
  Scope InstallModes InstallerSwitches InstallerSuccessCodes ExpectedReturnCodes UpgradeBehavior Commands
  Protocols FileExtensions Dependencies PackageFamilyName ProductCode Capabilities RestrictedCapabilities
  Markets InstallerAbortsTerminal ReleaseDate InstallLocationRequired RequireExplicitUpgrade
  DisplayInstallWarnings UnsupportedOSArchitectures UnsupportedArguments AppsAndFeaturesEntries
  ElevationRequirement InstallationMetadata DownloadCommandProhibited"
fields[installer]="PackageIdentifier PackageVersion Channel ${entry_fields} Installers ManifestType ManifestVersion"
installer_entry_fields="Architecture InstallerUrl InstallerSha256 SignatureSha256 ${entry_fields}"
switch_fields="Silent SilentWithProgress Interactive InstallLocation Log Upgrade Custom"
apps_fields="DisplayName Publisher DisplayVersion ProductCode UpgradeCode InstallerType"
return_code_fields="InstallerReturnCode ReturnResponse ReturnResponseUrl"
declare -A type=(
  [InstallModes]=l [Tags]=l [Platform]=l [Commands]=l [Protocols]=l [FileExtensions]=l
  [InstallerSwitches]=m [Installers]=L [AppsAndFeaturesEntries]=L [ExpectedReturnCodes]=L
  [InstallerReturnCode]=i
)
# Strings: their least and greatest length, and pattern.
declare -A limits=(
  [PackageIdentifier]="1 128 id" [PackageVersion]="1 128 version" [DefaultLocale]="1 20 locale"
  [PackageLocale]="1 20 locale" [InstallerLocale]="1 20 locale" [ManifestVersion]="1 20 manifest_version"
  [Publisher]="2 256" [PackageName]="2 256" [Author]="2 256" [License]="3 512" [Copyright]="3 512"
  [ShortDescription]="3 256" [Description]="3 10000" [Moniker]="1 40" [Channel]="1 16"
  [PublisherUrl]="1 2048 url" [PublisherSupportUrl]="1 2048 url" [PrivacyUrl]="1 2048 url"
  [PackageUrl]="1 2048 url" [LicenseUrl]="1 2048 url" [CopyrightUrl]="1 2048 url"
  [ReleaseNotesUrl]="1 2048 url" [PurchaseUrl]="1 2048 url"
  [InstallerUrl]="1 2048 url" [InstallerSha256]="64 64 sha256" [ProductCode]="1 255"
  [ReleaseDate]="10 10 date" [PackageFamilyName]="1 255" [ReturnResponseUrl]="1 2048 url"
)
declare -A enums=(
  [Architecture]="x86 x64 arm arm64 neutral"
  [InstallerType]="msix msi appx exe zip inno nullsoft wix burn pwa portable"
  [Scope]="user machine"
  [UpgradeBehavior]="install uninstallPrevious deny"
  [InstallModes]="interactive silent silentWithProgress"
  [ReturnResponse]="packageInUse packageInUseByApplication installInProgress fileInUse missingDependency diskFull
    insufficientMemory invalidParameter noNetwork contactSupport rebootRequiredToFinish rebootRequiredForInstall
    rebootInitiated cancelledByUser alreadyInstalled downgrade blockedByPolicy systemNotSupported custom"
)
# In an entry of the installed programs' list, other limits.
declare -A apps_limits=([DisplayName]="1 256" [Publisher]="1 256" [DisplayVersion]="1 128" [ProductCode]="1 255" [UpgradeCode]="1 255")

# --- the check -------------------------------------------------------------------

failed=0
fail() { echo "winget: $*" >&2; failed=1; }

declare -A kind=() value=()
# Reads one manifest into kind and value, each path prefixed with the
# manifest's type, as installer:Installers[0].InstallerUrl.
read_manifest() {
  local file="$1" nodes path node_kind node_value manifest_type
  [ "$(head -c 3 "${file}")" != $'\xef\xbb\xbf' ] || fail "${file##*/} opens with a byte order mark"
  iconv -f UTF-8 -t UTF-8 "${file}" >/dev/null 2>&1 || fail "${file##*/} isn't UTF-8"
  [ -z "$(tail -c 1 "${file}")" ] || fail "${file##*/} doesn't end with a line end"
  nodes="$(awk -f "${here}/winget_yaml.awk" "${file}")" || { fail "${file##*/} isn't YAML that winget's tools write"; return 0; }
  manifest_type="$(awk -F '\t' '$1 == "ManifestType" { print $3 }' <<<"${nodes}")"
  case "${manifest_type}" in
    version | defaultLocale | installer) ;;
    *) fail "${file##*/} has ManifestType [${manifest_type}], not version, defaultLocale or installer"; return 0 ;;
  esac
  [ -z "${files[${manifest_type}]:-}" ] || fail "two ${manifest_type} manifests: ${files[${manifest_type}]##*/} and ${file##*/}"
  files[${manifest_type}]="${file}"
  while IFS=$'\t' read -r path node_kind node_value; do
    [ -n "${path}" ] || continue
    kind["${manifest_type}:${path}"]="${node_kind}"
    value["${manifest_type}:${path}"]="${node_value}"
  done <<<"${nodes}"
  # winget's tools open each manifest with its schema, for editors to check.
  local schema_line="# yaml-language-server: \$schema=https://aka.ms/winget-manifest.${manifest_type}.${value[${manifest_type}:ManifestVersion]:-}.schema.json"
  [ "$(head -n 1 "${file}")" = "${schema_line}" ] || fail "${file##*/} doesn't open with [${schema_line}]"
}

in_list() { [[ " ${2//$'\n'/ } " == *" $1 "* ]]; }

# Checks one string field against its length and pattern.
check_string() {
  local where="$1" text="$2" least="$3" most="$4" pattern="${5:-}"
  if [ "${#text}" -lt "${least}" ] || [ "${#text}" -gt "${most}" ]; then
    fail "${where} is ${#text} characters long, not ${least} to ${most}: [${text}]"
  fi
  [ -n "${pattern}" ] || return 0
  [[ "${text}" =~ ${patterns[${pattern}]} ]] || fail "${where} doesn't match the schema's ${pattern} pattern: [${text}]"
  case "${pattern}" in
    manifest_version)
      local part
      for part in ${text//./ }; do [ "${part}" -le 65535 ] || fail "${where} has a part over 65535: [${text}]"; done ;;
    date) [ "$(date -u -d "${text}" +%F 2>/dev/null)" = "${text}" ] || fail "${where} isn't a date: [${text}]" ;;
  esac
}

# Checks a field of a mapping: a field of the schema, of its type and limits.
check_field() {
  local manifest="$1" container="$2" field="$3" allowed="$4" path="$5" bounds
  local where="${manifest} manifest's ${path}" node="${manifest}:${path}"
  in_list "${field}" "${allowed}" || { fail "${where} is not a field of the ${container}"; return 0; }
  case "${type[${field}]:-s}" in
    m) [ "${kind[${node}]}" = m ] || fail "${where} should be a mapping" ;;
    L) if [ "${kind[${node}]}" != l ] || [ "${kind[${node}[0]]:-}" != m ]; then
         fail "${where} should be a list of mappings, with at least one"
       fi ;;
    l) [ "${kind[${node}]}" = l ] || { fail "${where} should be a list"; return 0; }
       local i=0
       local -A seen=()
       while [ -n "${kind[${node}[${i}]]:-}" ]; do
         [ "${kind[${node}[${i}]]}" = s ] || fail "${where}[${i}] should be a string"
         [ "${field}" != Tags ] || check_string "${where}[${i}]" "${value[${node}[${i}]]}" 1 40
         [ "${seen[${value[${node}[${i}]]}]:-}" != 1 ] || fail "${where} holds [${value[${node}[${i}]]}] twice"
         seen[${value[${node}[${i}]]}]=1
         [ -z "${enums[${field}]:-}" ] || in_list "${value[${node}[${i}]]}" "${enums[${field}]}" ||
           fail "${where}[${i}] is [${value[${node}[${i}]]}], not one of: ${enums[${field}]}"
         i=$((i + 1))
       done
       [ "${field}" != Tags ] || [ "${i}" -le 16 ] || fail "${where} has ${i} tags, over 16" ;;
    i) if [ "${kind[${node}]}" != o ] || ! [[ "${value[${node}]}" =~ ^-?[0-9]+$ ]]; then
         fail "${where} should be an integer, not [${value[${node}]}]"
       elif [ "${value[${node}]}" -eq 0 ]; then
         fail "${where} is 0, which is success"
       elif [ "${value[${node}]}" -lt -2147483648 ] || [ "${value[${node}]}" -gt 4294967295 ]; then
         fail "${where} is [${value[${node}]}], beyond 32 bits"
       fi ;;
    s) [ "${kind[${node}]}" = s ] || { fail "${where} should be a string, not [${value[${node}]}] that YAML reads as a number, a boolean or null: quote it"; return 0; }
       if [ -n "${enums[${field}]:-}" ]; then
         in_list "${value[${node}]}" "${enums[${field}]}" || fail "${where} is [${value[${node}]}], not one of: ${enums[${field}]}"
       elif [ "${container}" = "installer switches" ]; then
         check_string "${where}" "${value[${node}]}" 1 512
       elif [ "${container}" = "installed program entry" ]; then
         read -ra bounds <<<"${apps_limits[${field}]:-1 256}"
         check_string "${where}" "${value[${node}]}" "${bounds[@]}"
       elif [ -n "${limits[${field}]:-}" ]; then
         read -ra bounds <<<"${limits[${field}]}"
         check_string "${where}" "${value[${node}]}" "${bounds[@]}"
       fi ;;
  esac
}

# Checks every field of every mapping of the three manifests.
check_fields() {
  local node manifest path
  for node in "${!kind[@]}"; do
    manifest="${node%%:*}" path="${node#*:}"
    if [[ "${path}" =~ ^[A-Za-z0-9_]+$ ]]; then
      check_field "${manifest}" "${manifest} manifest" "${path}" "${fields[${manifest}]}" "${path}"
    elif [[ "${path}" =~ ^Installers\[[0-9]+\]\.([A-Za-z0-9_]+)$ ]]; then
      check_field "${manifest}" "installer entry" "${BASH_REMATCH[1]}" "${installer_entry_fields}" "${path}"
    elif [[ "${path}" =~ ^(Installers\[[0-9]+\]\.)?InstallerSwitches\.([A-Za-z0-9_]+)$ ]]; then
      check_field "${manifest}" "installer switches" "${BASH_REMATCH[2]}" "${switch_fields}" "${path}"
    elif [[ "${path}" =~ ^(Installers\[[0-9]+\]\.)?ExpectedReturnCodes\[[0-9]+\]\.([A-Za-z0-9_]+)$ ]]; then
      check_field "${manifest}" "expected return code" "${BASH_REMATCH[2]}" "${return_code_fields}" "${path}"
    elif [[ "${path}" =~ ^(Installers\[[0-9]+\]\.)?AppsAndFeaturesEntries\[[0-9]+\]\.([A-Za-z0-9_]+)$ ]]; then
      check_field "${manifest}" "installed program entry" "${BASH_REMATCH[2]}" "${apps_fields}" "${path}"
    fi
  done
}

require() {
  local manifest="$1" field
  shift
  for field in "$@"; do
    [ -n "${kind[${manifest}:${field}]:-}" ] || fail "the ${manifest} manifest lacks ${field}"
  done
}

# Each installer needs its architecture, address, SHA-256 and type (its own,
# or the manifest's), and is the installer given.
check_installers() {
  local installer="$1" sha256 i=0 entry
  sha256="$(sha256sum <"${installer}" | cut -d' ' -f1)"
  while [ "${kind[installer:Installers[${i}]]:-}" = m ]; do
    entry="installer:Installers[${i}]"
    require installer "Installers[${i}].Architecture" "Installers[${i}].InstallerUrl" "Installers[${i}].InstallerSha256"
    [ -n "${kind[${entry}.InstallerType]:-}${kind[installer:InstallerType]:-}" ] ||
      fail "installer ${i} has no InstallerType, nor has the manifest"
    [ "${value[${entry}.InstallerSha256]:-}" = "${sha256^^}" ] || [ "${value[${entry}.InstallerSha256]:-}" = "${sha256}" ] ||
      fail "installer ${i}'s InstallerSha256 [${value[${entry}.InstallerSha256]:-}] is not the installer's SHA-256 ${sha256^^}"
    local url="${value[${entry}.InstallerUrl]:-}"
    [[ "${url}" == https://* ]] || fail "installer ${i}'s InstallerUrl isn't an https address: [${url}]"
    [ "${url##*/}" = "${installer##*/}" ] || fail "installer ${i}'s InstallerUrl [${url}] doesn't name ${installer##*/}"
    i=$((i + 1))
  done
}

# Each expected return code has its code and response, no code comes twice,
# and the installer's own codes are there: 3, another installation at work,
# and 2, a stop that changed nothing (velmora.nsi).
check_return_codes() {
  local i=0 code
  local -A seen=()
  while [ -n "${kind[installer:ExpectedReturnCodes[${i}]]:-}" ]; do
    require installer "ExpectedReturnCodes[${i}].InstallerReturnCode" "ExpectedReturnCodes[${i}].ReturnResponse"
    code="${value[installer:ExpectedReturnCodes[${i}].InstallerReturnCode]:-}"
    [ -z "${seen[${code}]:-}" ] || fail "ExpectedReturnCodes gives return code ${code} twice"
    seen[${code}]="${value[installer:ExpectedReturnCodes[${i}].ReturnResponse]:-}"
    i=$((i + 1))
  done
  [ "${seen[3]:-}" = installInProgress ] ||
    fail "ExpectedReturnCodes doesn't say that exit code 3 is installInProgress: [${seen[3]:-}]"
  [ -n "${seen[2]:-}" ] || fail "ExpectedReturnCodes says nothing of exit code 2"
}

# The three manifests describe one package, version and locale, the
# project's version.
check_agreement() {
  local version="$1" field manifest
  for field in PackageIdentifier PackageVersion ManifestVersion; do
    for manifest in defaultLocale installer; do
      [ "${value[${manifest}:${field}]:-}" = "${value[version:${field}]:-}" ] ||
        fail "the ${manifest} manifest's ${field} [${value[${manifest}:${field}]:-}] and the version manifest's [${value[version:${field}]:-}] don't agree"
    done
  done
  [ "${value[defaultLocale:PackageLocale]:-}" = "${value[version:DefaultLocale]:-}" ] ||
    fail "the version manifest's DefaultLocale [${value[version:DefaultLocale]:-}] isn't the locale manifest's PackageLocale [${value[defaultLocale:PackageLocale]:-}]"
  [ "${value[version:PackageVersion]:-}" = "${version}" ] ||
    fail "PackageVersion [${value[version:PackageVersion]:-}] is not the project's version ${version}"
  local i=0
  while [ -n "${kind[installer:AppsAndFeaturesEntries[${i}]]:-}" ]; do
    [ "${value[installer:AppsAndFeaturesEntries[${i}].DisplayVersion]:-${version}}" = "${version}" ] ||
      fail "AppsAndFeaturesEntries[${i}].DisplayVersion is not the project's version ${version}"
    i=$((i + 1))
  done
  # winget-pkgs files a package's manifests under these names.
  local id="${value[version:PackageIdentifier]:-}"
  [ "${files[version]##*/}" = "${id}.yaml" ] || fail "the version manifest is ${files[version]##*/}, not ${id}.yaml"
  [ "${files[installer]##*/}" = "${id}.installer.yaml" ] || fail "the installer manifest is ${files[installer]##*/}, not ${id}.installer.yaml"
  [ "${files[defaultLocale]##*/}" = "${id}.locale.${value[defaultLocale:PackageLocale]:-}.yaml" ] ||
    fail "the locale manifest is ${files[defaultLocale]##*/}, not ${id}.locale.${value[defaultLocale:PackageLocale]:-}.yaml"
}

check() {
  local dir="$1" installer="$2" version="$3" file
  declare -gA files=()
  for file in "${dir}"/*; do
    [[ "${file}" == *.yaml ]] || { fail "${file##*/} is not a manifest"; continue; }
    read_manifest "${file}"
  done
  local manifest
  for manifest in version defaultLocale installer; do
    [ -n "${files[${manifest}]:-}" ] || { fail "no ${manifest} manifest in ${dir}"; return 0; }
  done
  require version PackageIdentifier PackageVersion DefaultLocale ManifestType ManifestVersion
  require defaultLocale PackageIdentifier PackageVersion PackageLocale Publisher PackageName License ShortDescription ManifestType ManifestVersion
  require installer PackageIdentifier PackageVersion Installers ManifestType ManifestVersion
  check_fields
  check_installers "${installer}"
  check_return_codes
  check_agreement "${version}"
}

# --- the proof -------------------------------------------------------------------

# Each broken copy: the manifest changed ("*" for all three), the sed script
# that breaks it, and what the check must say.
faults=(
  version '/^DefaultLocale:/d' 'the version manifest lacks DefaultLocale'
  version '/^ManifestType:/d' 'has ManifestType []'
  locale '/^ShortDescription:/d' 'the defaultLocale manifest lacks ShortDescription'
  locale '/^License:/d' 'the defaultLocale manifest lacks License'
  locale '/^Publisher:/d' 'the defaultLocale manifest lacks Publisher'
  installer '/^Installers:/,/InstallerSha256:/d' 'the installer manifest lacks Installers'
  installer '/InstallerSha256:/d' 'lacks Installers[0].InstallerSha256'
  installer '/^InstallerType:/d' 'installer 0 has no InstallerType'
  installer '/InstallerSha256:/{s/0$/x/;s/[1-9A-F]$/0/;s/x$/1/}' "is not the installer's SHA-256"
  installer '/InstallerSha256:/s/.$//' "InstallerSha256 is 63 characters long"
  installer 's/Architecture: x86/Architecture: i386/' 'Architecture is [i386], not one of'
  installer 's/^InstallerType: nullsoft/InstallerType: nsis/' 'InstallerType is [nsis], not one of'
  installer 's/^Scope: user/Scope: currentUser/' 'Scope is [currentUser], not one of'
  installer 's/^UpgradeBehavior: install/UpgradeBehavior: reinstall/' 'UpgradeBehavior is [reinstall], not one of'
  installer 's/^- silentWithProgress/- quiet/' 'InstallModes[2] is [quiet], not one of'
  installer 's/ReturnResponse: installInProgress/ReturnResponse: busy/' 'ReturnResponse is [busy], not one of'
  installer 's/InstallerReturnCode: 3/InstallerReturnCode: three/' 'InstallerReturnCode should be an integer'
  installer 's/InstallerReturnCode: 3/InstallerReturnCode: 0/' 'InstallerReturnCode is 0, which is success'
  installer 's/InstallerReturnCode: 3/InstallerReturnCode: 4294967296/' 'beyond 32 bits'
  installer 's/InstallerReturnCode: 3/InstallerReturnCode: 2/' 'gives return code 2 twice'
  installer '/ReturnResponse: installInProgress/d' 'lacks ExpectedReturnCodes[2].ReturnResponse'
  installer 's/ReturnResponse: installInProgress/ReturnResponse: packageInUse/' "doesn't say that exit code 3 is installInProgress"
  installer '/^ExpectedReturnCodes:/,/installInProgress/d' "ExpectedReturnCodes says nothing of exit code 2"
  installer 's/^  ReturnResponse: cancelledByUser/&\n  ReturnResponseURL: "https:\/\/velmora.example\/"/' 'ReturnResponseURL is not a field of the expected return code'
  version 's/^PackageVersion: .*/PackageVersion: "1.0.1"/' "the defaultLocale manifest's PackageVersion [1.0.0] and the version manifest's [1.0.1] don't agree"
  '*' 's/^\(PackageVersion\|  DisplayVersion\): .*/\1: "9.9.9"/' "PackageVersion [9.9.9] is not the project's version"
  version 's/^PackageVersion: .*/PackageVersion: 1.0/' 'should be a string, not [1.0]'
  '*' 's/^PackageIdentifier: .*/PackageIdentifier: Velmora/' "PackageIdentifier doesn't match the schema's id pattern"
  locale 's/^PackageLocale: .*/PackageLocale: fr_FR/' "PackageLocale doesn't match the schema's locale pattern"
  version 's/^DefaultLocale: .*/DefaultLocale: en-US/' "DefaultLocale [en-US] isn't the locale manifest's PackageLocale [fr-FR]"
  installer 's|InstallerUrl: "https:|InstallerUrl: "http:|' "InstallerUrl isn't an https address"
  installer 's|InstallerUrl: "https://|InstallerUrl: "ftp://|' "InstallerUrl doesn't match the schema's url pattern"
  installer "s|InstallerUrl: \"https://|InstallerUrl: \"https://$(printf 'a%.0s' {1..2048})/|" 'characters long, not 1 to 2048'
  installer 's|InstallerUrl: "\(.*\)/[^/]*"|InstallerUrl: "\1/Velmora-setup.exe"|' "doesn't name"
  locale 's/^ShortDescription: .*/ShortDescription: Ok/' 'ShortDescription is 2 characters long, not 3 to 256'
  locale "s/^ShortDescription: .*/ShortDescription: $(printf 'é%.0s' {1..257})/" 'ShortDescription is 257 characters long'
  installer 's/^ReleaseDate: .*/ReleaseDate: "16\/12\/2026"/' "ReleaseDate doesn't match the schema's date pattern"
  installer 's/^ReleaseDate: .*/ReleaseDate: "2026-02-30"/' "ReleaseDate isn't a date"
  '*' 's/^ManifestVersion: .*/ManifestVersion: "1.6"/' "ManifestVersion doesn't match the schema's manifest_version pattern"
  locale 's/^Publisher:/Pubisher:/' 'Pubisher is not a field of the defaultLocale manifest'
  installer 's/^  Silent:/  Quiet:/' 'InstallerSwitches.Quiet is not a field of the installer switches'
  locale '/^- /d;s/^Tags:/Tags: wallpaper/' "Tags should be a list"
  locale "s/^- bureau/- $(printf 'b%.0s' {1..41})/" 'Tags[1] is 41 characters long, not 1 to 40'
  locale 's/^- bureau/- images/' 'Tags holds [images] twice'
  locale "s/^ShortDescription: .*/ShortDescription: Velmora : le fond d'écran qui change/" 'a plain string holding ": "'
  installer 's/$/\r/' 'a carriage return'
  version '1s/^/\xef\xbb\xbf/' 'opens with a byte order mark'
  version '1s/.*/# Created by hand/' "doesn't open with [# yaml-language-server"
  version 's/^PackageIdentifier: .*/&\nPackageIdentifier: Quillon.Velmora/' 'PackageIdentifier given twice'
)

prove() {
  local version=1.0.0 status=0 i
  work="$(mktemp -d)"
  trap 'rm -rf "${work}"' EXIT
  head -c 4096 /dev/urandom >"${work}/Velmora-${version}-installation.exe"
  bash "${here}/../../packaging/winget.sh" "${version}" "${work}/Velmora-${version}-installation.exe" "${work}/sound" >/dev/null
  if ! bash "$0" "${work}/sound" "${work}/Velmora-${version}-installation.exe" "${version}" >/dev/null; then
    echo "winget: the manifests as made fail the check" >&2
    return 1
  fi
  for ((i = 0; i < ${#faults[@]}; i += 3)); do
    local manifest="${faults[i]}" script="${faults[i + 1]}" said="${faults[i + 2]}" target file
    rm -rf "${work}/broken" && cp -r "${work}/sound" "${work}/broken"
    case "${manifest}" in
      version) target=("${work}/broken/Quillon.Velmora.yaml") ;;
      locale) target=("${work}/broken/Quillon.Velmora.locale.fr-FR.yaml") ;;
      installer) target=("${work}/broken/Quillon.Velmora.installer.yaml") ;;
      *) target=("${work}/broken/"*.yaml) ;;
    esac
    for file in "${target[@]}"; do sed -i -e "${script}" "${file}"; done
    if cmp -s "${work}/sound/${target[0]##*/}" "${target[0]}"; then
      echo "winget: [${script:0:60}] changes nothing in the ${manifest} manifest" >&2
      status=1
    elif bash "$0" "${work}/broken" "${work}/Velmora-${version}-installation.exe" "${version}" >/dev/null 2>"${work}/said"; then
      echo "winget: the check passes manifests broken by [${script:0:60}] (${manifest})" >&2
      status=1
    elif ! grep -qF -- "${said}" "${work}/said"; then
      echo "winget: for [${script:0:60}] (${manifest}) the check doesn't say [${said}] but:" >&2
      sed 's/^/  /' "${work}/said" >&2
      status=1
    fi
  done
  [ "${status}" -ne 0 ] || echo "winget: the check finds each of the $((${#faults[@]} / 3)) broken manifests"
  return "${status}"
}

if [ "${1:-}" = --faults ]; then
  prove
  exit
fi
dir="${1:?usage: winget_test.sh MANIFEST_DIR INSTALLER VERSION | --faults}"
installer="${2:?}"
version="${3:?}"
check "${dir}" "${installer}" "${version}"
[ "${failed}" -ne 0 ] || echo "winget: the manifests in ${dir} for ${installer##*/}, version ${version}, follow the schema"
exit "${failed}"
