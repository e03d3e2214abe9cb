#!/usr/bin/env bash
# Writes the manifests that put a release of Velmora in winget's catalogue,
# for the installer given, into OUT_DIR:
#   Quillon.Velmora.yaml                 the version manifest
#   Quillon.Velmora.installer.yaml       the installer: its address and SHA-256
#   Quillon.Velmora.locale.fr-FR.yaml    the description, in French
# They follow winget's manifest schema 1.6.0, as UTF-8 without a byte order
# mark, with LF. The same commit and installer give the same bytes.
#
#   packaging/winget.sh VERSION INSTALLER OUT_DIR
#
# The installer's address is the site's download folder and the installer's
# name; a release hosted elsewhere sets that folder in VELMORA_DOWNLOAD_URL.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
version="${1:?usage: winget.sh VERSION INSTALLER OUT_DIR}"
installer="${2:?}"
out="${3:?}"

id=Quillon.Velmora
locale=fr-FR
schema=1.6.0
download="${VELMORA_DOWNLOAD_URL:-https://velmora.example/telechargement}"
url="${download%/}/$(basename "${installer}")"
sha256="$(sha256sum <"${installer}" | cut -d' ' -f1 | tr a-f A-F)"
# The commit's day, in UTC as the zip's dates are: the date winget shows for
# the release, the same for every build of the commit.
stamp="$(git -C "${here}" log -1 --format=%ct 2>/dev/null || echo 946684800)"
released="$(date -u -d "@${stamp}" +%F)"

# A YAML string, in double quotes unless a YAML reader would take it as it
# stands: a version such as 1.10 would otherwise be read as the number 1.1.
yaml_string() {
  if [[ "$1" =~ ^[A-Za-z][A-Za-z0-9._/-]*$ ]] && ! [[ "${1,,}" =~ ^(y|n|yes|no|true|false|on|off|null)$ ]]; then
    printf '%s' "$1"
  else
    local quoted="${1//\\/\\\\}"
    printf '"%s"' "${quoted//\"/\\\"}"
  fi
}

# The lines every manifest opens and ends with: the schema, for editors and
# winget's own tools, and the package and version it describes.
header() {
  printf "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.%s.%s.schema.json\n\n" "$1" "${schema}"
  printf 'PackageIdentifier: %s\nPackageVersion: %s\n' "${id}" "$(yaml_string "${version}")"
}
footer() { printf 'ManifestType: %s\nManifestVersion: %s\n' "$1" "${schema}"; }

mkdir -p "${out}"

{
  header version
  printf 'DefaultLocale: %s\n' "${locale}"
  footer version
} >"${out}/${id}.yaml"

# The installer is per-user NSIS: /S is its quiet mode, /D= its folder, and
# its uninstall key's name, Velmora, is the product code by which winget
# finds the copy a user already has. Its exit codes other than 0 (see
# docs/release.md): 1, cancelled by the user; 2, stopped with nothing
# changed, in silent mode almost always because Velmora stayed open; 3,
# another installation or uninstallation at work.
{
  header installer
  cat <<EOF
InstallerLocale: ${locale}
InstallerType: nullsoft
Scope: user
InstallModes:
- interactive
- silent
- silentWithProgress
InstallerSwitches:
  Silent: /S
  SilentWithProgress: /S
  InstallLocation: $(yaml_string '/D=<INSTALLPATH>')
UpgradeBehavior: install
ExpectedReturnCodes:
- InstallerReturnCode: 1
  ReturnResponse: cancelledByUser
- InstallerReturnCode: 2
  ReturnResponse: packageInUse
- InstallerReturnCode: 3
  ReturnResponse: installInProgress
ProductCode: Velmora
ReleaseDate: $(yaml_string "${released}")
AppsAndFeaturesEntries:
- DisplayName: Velmora
  Publisher: Quillon
  DisplayVersion: $(yaml_string "${version}")
  ProductCode: Velmora
Installers:
- Architecture: x86
  InstallerUrl: $(yaml_string "${url}")
  InstallerSha256: ${sha256}
EOF
  footer installer
} >"${out}/${id}.installer.yaml"

{
  header defaultLocale
  cat <<EOF
PackageLocale: ${locale}
Publisher: Quillon
PublisherUrl: $(yaml_string https://velmora.example/)
Author: Quillon
PackageName: Velmora
PackageUrl: $(yaml_string https://velmora.example/)
License: MIT
Copyright: $(yaml_string '© 2026 Quillon')
ShortDescription: $(yaml_string "Change le fond d'écran du bureau tout seul, à intervalle régulier.")
Description: $(yaml_string "Velmora met sur le bureau, à intervalle régulier (de 1 à 120 minutes), une image BMP ou JPEG prise dans les dossiers que vous lui donnez, au hasard ou dans l'ordre de la liste. Il s'installe pour votre seul compte, sans droits d'administrateur, et vit dans la zone de notification.")
Moniker: velmora
Tags:
- fond-d-ecran
- bureau
- diaporama
- images
- wallpaper
EOF
  footer defaultLocale
} >"${out}/${id}.locale.${locale}.yaml"
echo "winget: manifests for ${url} in ${out}"
