#!/usr/bin/env bash
# Prints the first free TCP port on 127.0.0.1 from the given one upward.
port=${1:-33400}
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
echo "$port"
