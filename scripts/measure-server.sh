#!/usr/bin/env bash
# Measures the online service on this machine, on loopback only, each load run bounded:
# board reads (top 10 without a token, from each instance's 250 ms copy and from Redis every
# time, and "around me" with one) and score uploads with 1, 2
# and 4 instances of sidestrike-server sharing one Redis (requests a second, p50 and p99
# latency, from wrk), and the cost of verifying the replay of a 3-minute run (CPU-seconds,
# and replays verified per core-second).
#   scripts/measure-server.sh [seconds per load run, default 10]
# Each instance has a thread for every connection (80 > the 64 connections of a run).
# Uses the release tree (built when missing). Other work on the machine shares its cores:
# quote the load average printed with the figures.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_RUN=${1:-10}
BOARD=sidestrike_timer_best
PLAYERS=10000
ROOT=build/release
SERVER=$ROOT/server/sidestrike-server
GAME=$ROOT/sidestrike
WORK=$(mktemp -d /tmp/sidestrike-measure.XXXXXX)
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept $WORK" || rm -rf "$WORK"
}
trap cleanup EXIT

if [ ! -x "$SERVER" ] || [ ! -x "$GAME" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${JOBS:-4}" --target sidestrike sidestrike-server
fi
command -v wrk >/dev/null || { echo "wrk is missing: scripts/install-deps.sh" >&2; exit 1; }

# A loopback port nobody listens on (checked by connecting to it).
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    (echo >/dev/tcp/127.0.0.1/$port) 2>/dev/null || { echo "$port"; return; }
  done
}

wait_for() {  # URL PID: false when the process is gone or does not answer in time
  for _ in $(seq 1 200); do
    curl -sf "$1" >/dev/null 2>&1 && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

REDIS_PORT=$(free_port)
redis-server --port "$REDIS_PORT" --bind 127.0.0.1 --dir "$WORK" --appendonly yes \
  --appendfsync always --save "" --daemonize no >"$WORK/redis.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  [ "$(redis-cli -p "$REDIS_PORT" ping 2>/dev/null)" = PONG ] && break
  sleep 0.05
done
[ "$(redis-cli -p "$REDIS_PORT" ping 2>/dev/null)" = PONG ] || { echo "redis does not start" >&2; exit 1; }
redis() { redis-cli -p "$REDIS_PORT" "$@"; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"

# A board of $PLAYERS players with names.
for i in $(seq 1 $PLAYERS); do
  id=$(printf '%016x' "$i")
  echo "ZADD board:{$BOARD} $((RANDOM * 7 % 5000)) $id"
  echo "HSET player:{$id} name Player${id:0:6}"
  echo "HSET names:{$BOARD} $id Player${id:0:6}"
done | redis --pipe >/dev/null

# The replays: a person's short tapping run for uploads, a 3-minute autoplay run to verify.
tapping_run() {
  printf 'sidestrike-replay 1\nversion %s\nseed 1\nscene 2\nautoplay 0\nsize 1280x720\ninternet 1\ntoday 2027-01-03\nprefs {}\nframes\n0 dt 0.016666666666666666\n' \
    "$(sed -n 's/^version //p' "$WORK/long.replay")"
  local side=300
  for ((f = 190; f < 1000; f += 6)); do
    echo "$f tap $side 360"
    side=$((1280 - side))
  done
  echo "1000 end"
}
"$GAME" --headless --autoplay --scene 2 --seed 3 --seconds 180 --prefs "$WORK/prefs.json" \
  --record "$WORK/long.replay" >/dev/null 2>&1
tapping_run >"$WORK/short.replay"
SHORT_SCORE=$("$GAME" --replay "$WORK/short.replay" 2>/dev/null | sed -n 's/.* kills=\([0-9]*\).*/\1/p')

start_instances() {  # COUNT EXTRA-ARGS...
  local count=$1
  shift
  PORTS=()
  for _ in $(seq 1 "$count"); do
    local port pid attempt
    # A port found free may be taken before the instance binds it: then another.
    for attempt in 1 2 3 4 5; do
      port=$(free_port)
      "$SERVER" --port "$port" --redis "127.0.0.1:$REDIS_PORT" --rate-address 0 --rate-player 0 \
        --rate-sign-in 0 --rate-uploads 0 --http-threads 80 "$@" >>"$WORK/service.log" 2>&1 &
      pid=$!
      pids+=("$pid")
      wait_for "http://127.0.0.1:$port/healthz" "$pid" && break
      kill "$pid" 2>/dev/null || true
      [ "$attempt" = 5 ] && { echo "sidestrike-server does not start: $WORK/service.log" >&2; exit 1; }
    done
    INSTANCE_PIDS+=("$pid")
    PORTS+=("$port")
  done
}

stop_instances() {
  for pid in "${INSTANCE_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${INSTANCE_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  INSTANCE_PIDS=()
}

cat >"$WORK/upload.lua" <<'LUA'
-- Each request a new upload id of the same player and replay.
local prefix
local n = 0
local tag
function init(args)
  local f = io.open(os.getenv("BODY_PREFIX"), "r")
  prefix = f:read("*a")
  f:close()
  tag = tostring(math.random(1, 1000000000))
end
function request()
  n = n + 1
  return wrk.format("POST", nil, nil, prefix .. tag .. "-" .. n .. '"}')
end
LUA

# wrk on every instance at once for SECONDS_PER_RUN, 64 connections in all shared among the
# instances (the same offered load at every count); sums the rates, keeps the worst p50/p99.
load() {  # NAME PATH [wrk args...]
  local name=$1 path=$2
  shift 2
  local outs=()
  for port in "${PORTS[@]}"; do
    wrk -t 2 -c $((64 / ${#PORTS[@]})) -d "${SECONDS_PER_RUN}s" --latency "$@" "http://127.0.0.1:$port$path" \
      >"$WORK/wrk-$port.txt" 2>&1 &
    outs+=("$WORK/wrk-$port.txt")
  done
  wait_wrk
  awk -v name="$name" -v n="${#PORTS[@]}" '
    /Requests\/sec/ { rps += $2 }
    /Non-2xx/ { bad += $NF }
    function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
    $1 == "50%" { v = ms($2); if (v > p50) p50 = v }
    $1 == "99%" { v = ms($2); if (v > p99) p99 = v }
    END { printf "%-28s %d instance(s): %9.0f requests/s  p50 %6.2f ms  p99 %6.2f ms%s\n",
                 name, n, rps, p50, p99, bad ? "  (" bad " not 2xx)" : "" }' "${outs[@]}"
}
wait_wrk() { while pgrep -P $$ -x wrk >/dev/null; do sleep 0.2; done; }

INSTANCE_PIDS=()
for count in 1 2 4; do
  # Every read from Redis: each instance's copy of the top turned off.
  start_instances "$count" --workers 0 --board-cache-ms 0
  load "board top 10, no copy" "/v1/leaderboards/$BOARD?limit=10"
  stop_instances
  # Verification off (no workers): this measures taking uploads, not playing them.
  start_instances "$count" --workers 0 --verify-wait-ms 0 --max-pending-per-player 1000000
  login=$(curl -sf -X POST -d '{}' "http://127.0.0.1:${PORTS[0]}/v1/players")
  token=$(echo "$login" | sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p')
  player=$(echo "$login" | sed -n 's/.*"player_id":"\([0-9a-f]*\)".*/\1/p')
  redis ZADD "board:{$BOARD}" 2500 "$player" >/dev/null
  load "board top 10" "/v1/leaderboards/$BOARD?limit=10"
  load "board around me" "/v1/leaderboards/$BOARD?around=me&limit=10" \
    -H "Authorization: Bearer $token"
  printf '{"score":%s,"replay":"%s","upload_id":"' "$SHORT_SCORE" \
    "$(sed ':a;N;$!ba;s/\n/\\n/g' "$WORK/short.replay")" >"$WORK/body-prefix"
  BODY_PREFIX="$WORK/body-prefix" load "score uploads (taken)" "/v1/leaderboards/$BOARD/scores" \
    -s "$WORK/upload.lua" -H "Authorization: Bearer $token" -H "Content-Type: application/json"
  stop_instances
  redis DEL queue:verify "pending:{$player}" >/dev/null
  redis EVAL "for _,k in ipairs(redis.call('KEYS','sub:*')) do redis.call('DEL',k) end
              for _,k in ipairs(redis.call('KEYS','claim:*')) do redis.call('DEL',k) end" 0 >/dev/null
done

# The verification of a 3-minute run: one child process a replay, as the service runs it.
RUNS=10
TIMEFORMAT='%U %S %R'
cpu=$( { time (for _ in $(seq 1 $RUNS); do
           "$SERVER" --verify-child --verify-cpu-seconds 30 <"$WORK/long.replay" >"$WORK/verdict" 2>/dev/null
         done) ; } 2>&1 )
frames=$(sed -n 's/.*"frames":\([0-9]*\).*/\1/p' "$WORK/verdict")
echo "$cpu" | awk -v runs=$RUNS -v frames="$frames" '{
  cpu = ($1 + $2) / runs
  printf "verification of a 3-minute run (%d frames): %.3f CPU-seconds each, %.2f s wall, %.1f replays per core-second\n",
         frames, cpu, $3 / runs, 1 / cpu }'
echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) after the runs"
