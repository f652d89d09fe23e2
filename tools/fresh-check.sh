#!/usr/bin/env bash
# The README's promise, checked: on a freshly installed Debian 12 with only git and make added,
# `make test` and `make run` work from a clone, installing what they need themselves.
#
# Builds a minimal Debian 12 root (debootstrap's minbase, plus git and make), clones this
# repository's committed HEAD into it and runs the two commands there as root, with no display.
# The package mirror is the one this machine's own apt sources name. Prints what the commands
# installed and how long each step took. The mounts and the root are removed whatever happens.
#
# Usage: tools/fresh-check.sh
#   FRESH_PARENT=DIR  where the root is made (default /var/tmp; it needs about 6 GB)
#   FRESH_KEEP=1      keep the root afterwards, for a look (its mounts are still removed)
#   FRESH_JOBS=N      build jobs in the root (default: this machine's cores)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm

if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null 2>&1 || { echo "fresh-check: needs root or sudo (debootstrap, chroot, mount)" >&2; exit 1; }
    exec sudo --preserve-env=FRESH_PARENT,FRESH_KEEP,FRESH_JOBS bash "$0" "$@"
fi
for tool in debootstrap chroot mount umount git; do
    command -v "$tool" >/dev/null 2>&1 || { echo "fresh-check: $tool is missing (make deps installs it)" >&2; exit 1; }
done

step_start=0
step() {
    step_start=$SECONDS
    echo "== fresh-check: $*"
}
step_done() {
    echo "== fresh-check: $1 took $((SECONDS - step_start)) s"
}

# --- the mirror, as this machine's apt sources name it (one-line and deb822 forms)
# Prints "URI SUITE" for every Debian 12 suite the sources enable.
debian_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        sed -E 's/#.*//; s/\[[^]]*\]//' "$file" |
            awk -v suite="$suite" '$1 == "deb" && ($3 == suite || index($3, suite "-") == 1) {print $2, $3}'
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        # A comment line is no line at all: it does not end a stanza.
        sed -E '/^[[:space:]]*#/d; s/#.*//' "$file" | awk -v suite="$suite" '
            function flush(  i, j, nu, ns, u, s) {
                if (types ~ /(^| )deb( |$)/ && enabled != "no") {
                    nu = split(uris, u, " "); ns = split(suites, s, " ")
                    for (i = 1; i <= nu; i++)
                        for (j = 1; j <= ns; j++)
                            if (s[j] == suite || index(s[j], suite "-") == 1) print u[i], s[j]
                }
                types = ""; uris = ""; suites = ""; enabled = ""
            }
            /^[ \t]*$/ { flush(); next }
            { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "") }
            key == "types" { types = $0 }
            key == "uris" { uris = $0 }
            key == "suites" { suites = $0 }
            key == "enabled" { enabled = tolower($0) }
            END { flush() }'
    done
}
mapfile -t sources < <(debian_sources | awk '!seen[$0]++')
mirror=""
for entry in "${sources[@]}"; do
    read -r uri name <<<"$entry"
    [[ "$name" == "$suite" ]] && { mirror=$uri; break; }
done
if [[ -z "$mirror" ]]; then
    echo "fresh-check: this machine's apt sources name no mirror for Debian 12 ($suite)" >&2
    exit 1
fi

parent=${FRESH_PARENT:-/var/tmp}
root=$(mktemp -d "$parent/quelvora-fresh.XXXXXX")
jobs=${FRESH_JOBS:-$(nproc 2>/dev/null || echo 2)}

mounted() {
    awk -v root="$root" '$2 == root || index($2, root "/") == 1 {print $2}' /proc/mounts | sort -r
}
cleanup() {
    local status=$? pid point
    set +e
    # Whatever still runs in the root (a service a command left behind) holds its mounts.
    for pid in /proc/[0-9]*; do
        case "$(readlink "$pid/root" 2>/dev/null)" in
            "$root" | "$root"/*) kill -9 "${pid#/proc/}" 2>/dev/null ;;
        esac
    done
    sleep 0.2
    for point in $(mounted); do
        umount "$point" 2>/dev/null || umount -l "$point"
    done
    if [[ -n "$(mounted)" ]]; then
        # Removing the root with a mount left in it would reach into this machine's own files.
        echo "fresh-check: mounts are left under $root, so it is not removed:" >&2
        mounted >&2
    elif [[ "${FRESH_KEEP:-}" == 1 ]]; then
        echo "fresh-check: the root is kept in $root"
    else
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

total_start=$SECONDS
echo "== fresh-check: Debian 12 ($suite) from $mirror into $root"

step "debootstrap (minbase, with git and make)"
if ! debootstrap --variant=minbase --include=git,make "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1; then
    tail -30 "$root.debootstrap.log" >&2
    rm -f "$root.debootstrap.log"
    echo "fresh-check: debootstrap failed" >&2
    exit 1
fi
rm -f "$root.debootstrap.log"
step_done "debootstrap"

# The root's apt reads the same suites from the same mirrors as this machine's, and reaches them
# the same way (its Acquire settings: proxies, time checks); nothing else of this machine goes in.
: >"$root/etc/apt/sources.list"
for entry in "${sources[@]}"; do
    read -r uri name <<<"$entry"
    echo "deb $uri $name main" >>"$root/etc/apt/sources.list"
done
apt-config dump | grep -E '^Acquire::' >"$root/etc/apt/apt.conf.d/00fresh-check-acquire" || true
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A root is not a booted machine: packages install their services without starting them.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
# A second fresh machine, the same as the first, for the package alone: what a person gets
# from `apt-get install ./quelvora-prl_*.deb` on a Debian 12 without any of the build's packages.
user_root="$root/user"
mkdir "$user_root"
tar -C "$root" --exclude=./user --one-file-system -cf - . | tar -C "$user_root" -xf -

mount_system() {
    mount -t proc proc "$1/proc"
    mount -t sysfs sysfs "$1/sys"
    mount --bind /dev "$1/dev"
    mount -t devpts devpts "$1/dev/pts" -o newinstance,ptmxmode=0666
    mount -t tmpfs tmpfs "$1/dev/shm"
    mount -t tmpfs tmpfs "$1/run"
}
mount_system "$root"
mount_system "$user_root"

dpkg_list() { chroot "$root" dpkg-query -W -f '${Package}\n' | sort; }
dpkg_list >"$root/root/packages-before"
echo "== fresh-check: the root has $(wc -l <"$root/root/packages-before") packages"

# What CI takes: a clone of the committed state, not this work tree.
git clone --quiet --no-local "$source_dir" "$root/root/quelvora"
echo "== fresh-check: cloned $(git -C "$root/root/quelvora" log -1 --format='%h %s')"

# in_root ROOT COMMAND: COMMAND run by bash in the clone, as root with a bare environment.
in_root() {
    chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" JOBS="$jobs" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/quelvora 2>/dev/null || cd /root; $2"
}

step "make test (a newcomer's first command)"
in_root "$root" "make test JOBS=$jobs"
step_done "make test"

step "make run (no display: the app starts offscreen once and says what it saw)"
in_root "$root" "make run JOBS=$jobs </dev/null"
step_done "make run"

dpkg_list >"$root/root/packages-after"
mapfile -t installed < <(comm -13 "$root/root/packages-before" "$root/root/packages-after")
echo "== fresh-check: the project's own files installed ${#installed[@]} packages:"
printf '%s\n' "${installed[@]}" | fmt -w 100 | sed 's/^/   /'

step "the package on a second fresh root: apt-get install ./quelvora-prl_*.deb"
in_root "$root" "make package JOBS=$jobs >/dev/null"
deb=$(cd "$root/root/quelvora/build" && ls quelvora-prl_*.deb)
cp "$root/root/quelvora/build/$deb" "$user_root/root/"
in_root "$user_root" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./$deb >/dev/null"
dpkg_list_user() { chroot "$user_root" dpkg-query -W -f '${Package}\n' | sort; }
echo "== fresh-check: the package brought $(comm -13 "$root/root/packages-before" <(dpkg_list_user) | wc -l) packages"
step_done "the package's install"

step "the installed app against the demo service, and its mail hand-over"
# The demo service runs from the build root; both roots share this machine's loopback.
service_dir=$(mktemp -d "$root/root/service.XXXXXX")
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    /root/quelvora/build/bin/quelvora-demo-service --port 0 --url-file "/root/${service_dir##*/}/url" \
    >"$service_dir/log" 2>&1 &
for _ in $(seq 100); do
    [[ -s "$service_dir/url" ]] && break
    sleep 0.1
done
[[ -s "$service_dir/url" ]] || { cat "$service_dir/log" >&2; echo "fresh-check: the demo service did not start" >&2; exit 1; }
service_url=$(<"$service_dir/url")
in_root "$user_root" "QT_QPA_PLATFORM=offscreen quelvora-prl --base-url '$service_url' --self-test"
# A mail program set as the person's mailto handler gets the link the contact form makes; the
# app asks xdg-mime for it and hands the link to xdg-open, both from the package's Depends.
in_root "$user_root" "set -e
    mkdir -p ~/.local/share/applications ~/.config
    printf '#!/bin/sh\nprintf \"%%s\" \"\$1\" > /root/mail-received\n' > /usr/local/bin/fresh-check-mail
    chmod 755 /usr/local/bin/fresh-check-mail
    printf '[Desktop Entry]\nType=Application\nName=Mail\nExec=fresh-check-mail %%u\nMimeType=x-scheme-handler/mailto;\n' \
        > ~/.local/share/applications/fresh-check-mail.desktop
    xdg-mime default fresh-check-mail.desktop x-scheme-handler/mailto
    [ \"\$(xdg-mime query default x-scheme-handler/mailto)\" = fresh-check-mail.desktop ]
    # xdg-open asks the desktop's handlers only within a session, as the app's always is.
    DISPLAY=:0 xdg-open 'mailto:prevencion@quelvora.es?subject=Formulario%20APP&body=Hola'
    for i in 1 2 3 4 5 6 7 8 9 10; do [ -s /root/mail-received ] && break; sleep 0.5; done
    grep -q '^mailto:prevencion@quelvora.es?subject=' /root/mail-received"
echo "== fresh-check: the mail program set as mailto handler received: $(<"$user_root/root/mail-received")"
step_done "the installed app"

echo "== fresh-check: passed in $((SECONDS - total_start)) s"
