#!/usr/bin/python3
"""Watches plain RTP on the loopback interface of the bed's namespace (needs root there), for the
packets to and from a far end whose media ports lie in PORT_LO..PORT_HI. Prints one line per
first packet of each (source port, destination port, payload type) as
  RTP <sport> <dport> <pt>
one line per RFC 4733 event, at its first end packet, as
  EVENT <sport> <dport> <pt> <event> <duration in timestamp units>
and every second, per flow that carried packets, the packets and their mean payload size as
  RATE <sport> <dport> <packets> <bytes>
usage: rtp_watch.py PORT_LO PORT_HI SECONDS"""
import socket, sys, time
lo, hi, secs = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
s = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.ntohs(0x0003))
s.bind(('lo', 0))
s.settimeout(0.2)
print('READY', flush=True)
seen, ended, end = set(), set(), time.monotonic() + secs
flows, tick = {}, time.monotonic() + 1
while time.monotonic() < end:
    if time.monotonic() >= tick:
        for (sport, dport), (n, size) in sorted(flows.items()):
            print(f'RATE {sport} {dport} {n} {size // n}', flush=True)
        flows, tick = {}, tick + 1
    try:
        frame, addr = s.recvfrom(4096)
    except socket.timeout:
        continue
    if addr[2] == socket.PACKET_OUTGOING or len(frame) < 14 + 20:
        continue
    ip = frame[14:]
    if ip[0] >> 4 != 4 or ip[9] != 17:
        continue
    udp = ip[(ip[0] & 15) * 4:]
    sport, dport = int.from_bytes(udp[0:2], 'big'), int.from_bytes(udp[2:4], 'big')
    rtp = udp[8:]
    if not (lo <= sport <= hi or lo <= dport <= hi) or len(rtp) < 12 or rtp[0] >> 6 != 2:
        continue
    pt = rtp[1] & 0x7f
    if 72 <= pt <= 76:  # RTCP
        continue
    if (sport, dport, pt) not in seen:
        seen.add((sport, dport, pt))
        print(f'RTP {sport} {dport} {pt}', flush=True)
    payload = rtp[12 + 4 * (rtp[0] & 15):]
    n, size = flows.get((sport, dport), (0, 0))
    flows[(sport, dport)] = (n + 1, size + len(payload))
    if len(payload) == 4 and payload[1] & 0x80:
        key = (sport, dport, rtp[4:12])
        if key not in ended:
            ended.add(key)
            print(f'EVENT {sport} {dport} {pt} {payload[0]} {int.from_bytes(payload[2:4], "big")}',
                  flush=True)
