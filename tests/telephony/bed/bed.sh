#!/bin/sh
# The telephony test bed: a private network namespace with only loopback up, holding rtpengine
# and kamailio (WS on 8080, WSS on 8443 with a certificate of a certificate authority made for
# this run, UDP on 5060). The tests run inside the same namespace and start their far ends
# themselves: sipp, and baresip as a softphone registered over UDP.
#
#   bed.sh start RUNDIR            make the namespace, the authority, start the daemons
#   bed.sh exec RUNDIR CMD...      run CMD inside the namespace
#   bed.sh restart-kamailio RUNDIR stop kamailio and start it again
#   bed.sh stop RUNDIR             stop everything this bed started
set -eu

cmd=$1
run=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

ns() {
    nsenter -t "$(cat "$run/netns.pid")" -n "$@"
}

# Starts a daemon inside the namespace in the background and records its own pid: nsenter execs
# the daemon, so $! is the daemon (a backgrounded shell function would leave $! at a subshell and
# stopping it would orphan the daemon).
spawn() { # pidfile logfile command...
    pidfile=$1
    log=$2
    shift 2
    nsenter -t "$(cat "$run/netns.pid")" -n "$@" </dev/null >>"$log" 2>&1 &
    echo $! >"$pidfile"
}

stop_pid() { # pidfile
    [ -f "$1" ] || return 0
    pid=$(cat "$1")
    rm -f "$1"
    kill -TERM "$pid" 2>/dev/null || return 0
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    kill -KILL "$pid" 2>/dev/null || true
}

wait_port() { # proto port
    i=0
    until ns ss -ln"$1" | grep -q "127.0.0.1:$2 "; do
        i=$((i + 1))
        if [ $i -gt 100 ]; then echo "bed: port $2 did not open" >&2; return 1; fi
        sleep 0.05
    done
}

start_kamailio() {
    spawn "$run/kamailio.pid" "$run/kamailio.log" \
        kamailio -DD -E -f "$here/kamailio.cfg" -P "$run/kamailio.pidfile" -Y "$run" -w "$run" \
        -m 64 -M 8 -A WITH_AUTH -A WITH_TLS -A WITH_RTPENGINE \
        -A "TLS_CERT=\"$run/server.pem\"" -A "TLS_KEY=\"$run/server.key\""
    wait_port t 8080
    wait_port t 8443
}

make_authority() {
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
        -subj "/CN=Telephony Test CA" -keyout "$run/ca.key" -out "$run/ca.pem" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" \
        2>/dev/null
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "/CN=localhost" \
        -keyout "$run/server.key" -out "$run/server.csr" 2>/dev/null
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n' \
        >"$run/server.ext"
    openssl x509 -req -in "$run/server.csr" -CA "$run/ca.pem" -CAkey "$run/ca.key" \
        -CAcreateserial -days 2 -extfile "$run/server.ext" -out "$run/server.pem" 2>/dev/null
}

case "$cmd" in
start)
    "$0" stop "$run" 2>/dev/null || true
    rm -rf "$run"
    mkdir -p "$run"
    # Nothing left running may hold the caller's output open: CTest waits for it to close.
    if [ "$(id -u)" -eq 0 ]; then
        unshare -n sleep 900 </dev/null >/dev/null 2>&1 &
    else
        unshare -rn sleep 900 </dev/null >/dev/null 2>&1 &
    fi
    echo $! >"$run/netns.pid"
    sleep 0.1
    ns ip link set lo up
    make_authority
    spawn "$run/rtpengine.pid" "$run/rtpengine.log" \
        rtpengine --config-file=none --table=-1 --interface=127.0.0.1 \
        --listen-ng=127.0.0.1:2223 --port-min=30000 --port-max=30199 --foreground \
        --log-stderr --log-level=5 --num-threads=2
    wait_port u 2223
    start_kamailio
    echo "bed: up in $run"
    ;;
exec)
    exec nsenter -t "$(cat "$run/netns.pid")" -n "$@"
    ;;
restart-kamailio)
    stop_pid "$run/kamailio.pid"
    start_kamailio
    ;;
stop)
    stop_pid "$run/kamailio.pid"
    stop_pid "$run/rtpengine.pid"
    stop_pid "$run/netns.pid"
    ;;
*)
    echo "usage: bed.sh start|exec|restart-kamailio|stop RUNDIR" >&2
    exit 2
    ;;
esac
