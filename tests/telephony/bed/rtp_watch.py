#!/usr/bin/python3
"""Watches plain RTP on the loopback interface of the bed's namespace (needs root there), for the
packets to and from a far end whose media ports lie in PORT_LO..PORT_HI. Prints one line per
first packet of each (source port, destination port, payload type) as
  RTP <sport> <dport> <pt>
one line per RFC 4733 event, at its first end packet, as
  EVENT <sport> <dport> <pt> <event> <duration in timestamp units>
and, for every second of the wall clock, per flow that carried packets in it, the packets and
their mean payload size as
  RATE <sport> <dport> <packets> <bytes> <second, seconds since the epoch>
Packets are counted in the second the kernel received them, so a watcher that falls behind on a
busy machine still puts each packet in its own second.
usage: rtp_watch.py PORT_LO PORT_HI SECONDS"""
import socket, struct, sys, time
lo, hi, secs = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
SO_TIMESTAMPNS = getattr(socket, 'SO_TIMESTAMPNS', 35)
s = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.ntohs(0x0003))
s.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
s.bind(('lo', 0))
s.settimeout(0.2)
print('READY', flush=True)
seen, ended, end = set(), set(), time.monotonic() + secs
flows, second = {}, None  # the flows of the second being counted


def flush():
    for (sport, dport), (n, size) in sorted(flows.items()):
        print(f'RATE {sport} {dport} {n} {size // n} {second}', flush=True)
    flows.clear()


while time.monotonic() < end:
    try:
        frame, ancillary, _, addr = s.recvmsg(4096, socket.CMSG_SPACE(16))
    except socket.timeout:
        # Nothing queued: a second that is over by now gets no more packets.
        if second is not None and time.time() >= second + 1.2:
            flush()
            second = None
        continue
    received = time.time()
    for level, kind, data in ancillary:
        if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS and len(data) >= 16:
            sec, nsec = struct.unpack('qq', data[:16])
            received = sec + nsec / 1e9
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
    if second is not None and int(received) > second:
        flush()
    if second is None or int(received) > second:
        second = int(received)
    payload = rtp[12 + 4 * (rtp[0] & 15):]
    n, size = flows.get((sport, dport), (0, 0))
    flows[(sport, dport)] = (n + 1, size + len(payload))
    if len(payload) == 4 and payload[1] & 0x80:
        key = (sport, dport, rtp[4:12])
        if key not in ended:
            ended.add(key)
            print(f'EVENT {sport} {dport} {pt} {payload[0]} {int.from_bytes(payload[2:4], "big")}',
                  flush=True)
