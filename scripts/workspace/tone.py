#!/usr/bin/python3
"""Media of the demo extensions: a plain-RTP endpoint on 127.0.0.1 that plays a steady 425 Hz tone
(PCMU, 20 ms packets) back to whoever sends it RTP, and swallows RTCP on the next port. It stops
sending when its peer has been silent for three seconds.
usage: tone.py PORT"""
import math, select, socket, struct, sys, time


def ulaw(sample):
    sign = 0x80 if sample < 0 else 0
    magnitude = min(abs(sample), 32635) + 0x84
    exponent = max(0, magnitude.bit_length() - 8)
    mantissa = (magnitude >> (exponent + 3)) & 0x0F
    return ~(sign | (exponent << 4) | mantissa) & 0xFF


port = int(sys.argv[1])
rtp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
rtp.bind(('127.0.0.1', port))
rtcp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
rtcp.bind(('127.0.0.1', port + 1))
# One second of tone, cut into 50 packets of 160 samples.
tone = bytes(ulaw(int(8000 * math.sin(2 * math.pi * 425 * n / 8000))) for n in range(8000))
peer, heard, seq, stamp, ssrc = None, 0.0, 0, 0, 0x7A7A0001
next_send = time.monotonic()
while True:
    ready, _, _ = select.select([rtp, rtcp], [], [], max(0.0, next_send - time.monotonic()))
    for sock in ready:
        data, source = sock.recvfrom(2048)
        if sock is rtp and len(data) >= 12 and data[0] >> 6 == 2:
            peer, heard = source, time.monotonic()
    now = time.monotonic()
    if now < next_send:
        continue
    next_send += 0.02
    if next_send < now:
        next_send = now + 0.02
    if peer is None or now - heard > 3:
        continue
    offset = (seq % 50) * 160
    header = struct.pack('!BBHII', 0x80, 0, seq & 0xFFFF, stamp & 0xFFFFFFFF, ssrc)
    rtp.sendto(header + tone[offset:offset + 160], peer)
    seq += 1
    stamp += 160
