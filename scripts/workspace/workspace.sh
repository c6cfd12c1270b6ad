# The local workspace of scripts/run (sourced by it, bash): beside the fake backend it starts, on
# 127.0.0.1 only, the test MQTT broker over secure WebSocket, the switchboard (kamailio over WSS
# and rtpengine) and the two demo extensions (sipp and the tone player). Every process started is
# appended to the caller's `pids` array, to be ended by PID when the run ends. What scripts/demo-event
# needs is written to $dir/workspace.env, what the fake backend serves to $dir/backend.json.
#
#   workspace_prepare DIR       picks the ports, makes a test authority and the servers' certificate
#   workspace_start_broker      the broker (its commands come through the fifo $dir/broker.in)
#   workspace_start_switchboard kamailio, rtpengine, the demo extensions; one line when they cannot
#   workspace_write_env         the settings for the fake backend and scripts/demo-event
#
# The demo numbers; the signed-in demo user is extension 1001 (support/demo_account.h).
workspace_answering=1002
workspace_calling_back=1003
workspace_sip_user=1001
workspace_sip_password=demo-sip
workspace_mqtt_user=demo-broker
workspace_mqtt_topic=zara/demo/1

# Ports free on 127.0.0.1 for both TCP and UDP, as many as asked; for a range, the first of
# COUNT consecutive ones.
free_ports() { # count [consecutive]
    /usr/bin/python3 - "$1" "${2:-}" <<'PY'
import random, socket, sys
count, consecutive = int(sys.argv[1]), sys.argv[2] == "consecutive"
def free(port):
    for kind in (socket.SOCK_STREAM, socket.SOCK_DGRAM):
        s = socket.socket(socket.AF_INET, kind)
        try:
            s.bind(("127.0.0.1", port))
        except OSError:
            return False
        finally:
            s.close()
    return True
if consecutive:
    for _ in range(200):
        base = random.randrange(20000, 30000, 2)
        if all(free(p) for p in range(base, base + count)):
            print(base)
            break
else:
    chosen = []
    while len(chosen) < count:
        p = random.randrange(30000, 40000)
        if p not in chosen and p + 1 not in chosen and free(p) and free(p + 1):
            chosen.append(p)
    print(" ".join(map(str, chosen)))
PY
}

# Waits (at most 5 s) until a port of 127.0.0.1 listens: t (TCP) or u (UDP).
wait_listening() { # proto port
    for _ in $(seq 50); do
        ss -Hln"$1" 2>/dev/null | grep -q "127.0.0.1:$2 " && return 0
        sleep 0.1
    done
    return 1
}

workspace_prepare() { # dir
    ws_dir=$1
    rm -rf "$ws_dir"
    mkdir -p "$ws_dir"
    chmod 700 "$ws_dir"
    # sipp binds an echo port of its own (-mp) that the demo does not use.
    read -r ws_sip_port ws_wss_port ws_ng_port ws_answer_port ws_back_port ws_tone_port \
        ws_answer_echo ws_back_echo <<<"$(free_ports 8)"
    ws_media_min=$(free_ports 200 consecutive)
    ws_mqtt_password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    # One authority for the run, for the broker's and the switchboard's certificates.
    local ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
    openssl req -x509 "${ec[@]}" -days 2 -subj "/CN=Zara Workspace Test CA" \
        -keyout "$ws_dir/ca.key" -out "$ws_dir/ca.pem" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" \
        2>/dev/null
    openssl req "${ec[@]}" -subj "/CN=localhost" -keyout "$ws_dir/server.key" \
        -out "$ws_dir/server.csr" 2>/dev/null
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n' \
        >"$ws_dir/server.ext"
    openssl x509 -req -in "$ws_dir/server.csr" -CA "$ws_dir/ca.pem" -CAkey "$ws_dir/ca.key" \
        -CAcreateserial -days 2 -extfile "$ws_dir/server.ext" -out "$ws_dir/server.pem" \
        2>/dev/null
    chmod 600 "$ws_dir"/*.key
}

workspace_start_broker() { # broker folder
    local broker=$1
    if [ ! -d "$broker/node_modules/aedes" ]; then
        echo "Local workspace: the MQTT broker's node modules are missing; no live events"
        return 0
    fi
    mkfifo "$ws_dir/broker.in"
    node "$broker/broker.mjs" --port=0 --cert="$ws_dir/server.pem" --key="$ws_dir/server.key" \
        --user="$workspace_mqtt_user" --password="$ws_mqtt_password" \
        <"$ws_dir/broker.in" >"$ws_dir/broker.log" 2>&1 &
    pids+=($!)
    # Held open for the run, so that the broker's input does not end after one demo event.
    exec 7<>"$ws_dir/broker.in"
    ws_mqtt_port=""
    for _ in $(seq 100); do
        ws_mqtt_port=$(sed -nE 's/.*"event":"listening","port":([0-9]+).*/\1/p' \
            "$ws_dir/broker.log" | head -n1)
        [ -n "$ws_mqtt_port" ] && break
        sleep 0.1
    done
    if [ -z "$ws_mqtt_port" ]; then
        echo "Local workspace: the MQTT broker did not start (see $ws_dir/broker.log); no live events"
    fi
}

# Calls the demo user from the calling-back extension, once, in the foreground (as sipp itself).
workspace_ring() {
    exec sipp -sf "$ws_dir/callback.xml" -s "$workspace_sip_user" -i 127.0.0.1 \
        -p "$ws_back_port" -mp "$ws_back_echo" "127.0.0.1:$ws_sip_port" -m 1 -l 1 -nostdin \
        -timeout 300s -trace_err -error_file "$ws_dir/callback-errors.log" \
        >>"$ws_dir/callback.log" 2>&1 </dev/null
}

# A few seconds after the demo user's extension registers (a sign-in), the calling-back extension
# rings it, once per sign-in. Its children (the log reader, a waiting pause, a ringing sipp) end
# with it.
workspace_watch_sign_in() {
    local armed=1 line reader child=""
    exec 3< <(exec tail -n +1 -F "$ws_dir/kamailio.log" 2>/dev/null)
    reader=$!
    trap 'kill $reader $child 2>/dev/null; wait; exit 0' TERM INT
    while read -r line <&3; do
        case "$line" in
        *"UNREGISTERED $workspace_sip_user"*) armed=1 ;;
        *"REGISTERED $workspace_sip_user"*)
            [ "$armed" = 1 ] || continue
            armed=0
            sleep 5 &
            child=$!
            wait "$child"
            (workspace_ring) &
            child=$!
            wait "$child"
            child=""
            ;;
        esac
    done
}

workspace_start_switchboard() { # bed folder, scenario folder
    local bed=$1
    ws_scenarios=$2
    ws_sip=""
    if ! command -v kamailio >/dev/null || ! command -v rtpengine >/dev/null ||
        ! command -v sipp >/dev/null; then
        echo "Local workspace: kamailio, rtpengine or sipp is not installed; no telephony"
        return 0
    fi
    rtpengine --config-file=none --table=-1 --interface=127.0.0.1 \
        --listen-ng="127.0.0.1:$ws_ng_port" --port-min="$ws_media_min" \
        --port-max="$((ws_media_min + 199))" --foreground --log-stderr --log-level=5 \
        --num-threads=2 </dev/null >"$ws_dir/rtpengine.log" 2>&1 &
    pids+=($!)
    if ! wait_listening u "$ws_ng_port"; then
        echo "Local workspace: rtpengine could not start (see $ws_dir/rtpengine.log); no telephony"
        return 0
    fi
    sed -e "s|@TLS_CERT@|$ws_dir/server.pem|; s|@TLS_KEY@|$ws_dir/server.key|" \
        -e "s|@SIP_PORT@|$ws_sip_port|g; s|@WSS_PORT@|$ws_wss_port|g" \
        -e "s|@ANSWER_PORT@|$ws_answer_port|g; s|@RTPENGINE_PORT@|$ws_ng_port|g" \
        -e "s|@SIP_USER@|$workspace_sip_user|g; s|@SIP_PASSWORD@|$workspace_sip_password|g" \
        -e "s|@ANSWER_EXTENSION@|$workspace_answering|g" \
        "$bed/kamailio-workspace.cfg" >"$ws_dir/kamailio.cfg"
    kamailio -DD -E -f "$ws_dir/kamailio.cfg" -P "$ws_dir/kamailio.pidfile" -Y "$ws_dir" \
        -w "$ws_dir" -m 64 -M 8 </dev/null >"$ws_dir/kamailio.log" 2>&1 &
    pids+=($!)
    if ! wait_listening t "$ws_wss_port" || ! wait_listening u "$ws_sip_port"; then
        echo "Local workspace: kamailio could not start (see $ws_dir/kamailio.log); no telephony"
        return 0
    fi
    /usr/bin/python3 "$ws_scenarios/tone.py" "$ws_tone_port" </dev/null \
        >"$ws_dir/tone.log" 2>&1 &
    pids+=($!)
    for scenario in answer callback; do
        sed -e "s|@TONE_PORT@|$ws_tone_port|g" -e "s|@CALLS_FILE@|$ws_dir/calls.log|g" \
            "$ws_scenarios/$scenario.xml" >"$ws_dir/$scenario.xml"
    done
    sipp -sf "$ws_dir/answer.xml" -i 127.0.0.1 -p "$ws_answer_port" -mp "$ws_answer_echo" \
        -nostdin -trace_err -error_file "$ws_dir/answer-errors.log" \
        </dev/null >"$ws_dir/answer.log" 2>&1 &
    pids+=($!)
    workspace_watch_sign_in </dev/null >/dev/null 2>&1 &
    pids+=($!)
    ws_sip="wss://127.0.0.1:$ws_wss_port"
}

workspace_write_env() {
    # What the fake backend hands the demo user: the broker and the switchboard of this run.
    (
        umask 077
        printf '{"mqtt_port": %s, "mqtt_user": "%s", "mqtt_password": "%s", "mqtt_topic": "%s",' \
            "${ws_mqtt_port:-0}" "$workspace_mqtt_user" "$ws_mqtt_password" "$workspace_mqtt_topic"
        printf ' "sip_ws_server": "%s"}\n' "$ws_sip"
    ) >"$ws_dir/backend.json"
    {
        echo "broker_in=$ws_dir/broker.in"
        echo "broker_log=$ws_dir/broker.log"
        echo "mqtt_topic=$workspace_mqtt_topic"
        echo "sip_port=${ws_sip:+$ws_sip_port}"
        echo "sip_user=$workspace_sip_user"
    } >"$ws_dir/workspace.env"
}
