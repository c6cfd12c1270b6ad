// MQTT 3.1.1 broker on a secure WebSocket for the real-time client's tests.
//
// Started by tests/support/broker_process.cpp on a loopback port with TLS and one user name and
// password. It reports what it sees as one JSON object per line on standard output and takes
// commands as JSON lines on standard input:
//   out: {"event":"listening","port":N}, {"event":"websocket","subprotocols":[...]},
//        {"event":"connect",...CONNECT fields...}, {"event":"subscribe",...},
//        {"event":"publish",...}, {"event":"ping",...}, {"event":"disconnect",...},
//        {"event":"frame"} (mute mode only)
//   in:  {"cmd":"drop"} ends every WebSocket abruptly, as a network failure would;
//        {"cmd":"drop","clientId":ID} ends only the WebSocket of that MQTT client;
//        {"cmd":"publish","topic":T,"payload":TEXT} publishes TEXT on T (QoS 0), as a backend does.
// Arguments: --port=N --cert=PATH --key=PATH --user=NAME --password=TEXT [--mute]
// In mute mode the WebSocket is accepted but no MQTT packet is ever answered.
// The broker exits when its standard input closes, so it never outlives the test.

import fs from 'node:fs'
import https from 'node:https'
import readline from 'node:readline'
import { Aedes } from 'aedes'
import { WebSocketServer, createWebSocketStream } from 'ws'

const args = {}
for (const arg of process.argv.slice(2)) {
  const [key, ...value] = arg.replace(/^--/, '').split('=')
  args[key] = value.length ? value.join('=') : true
}

const report = (event) => process.stdout.write(JSON.stringify(event) + '\n')
const base64 = (bytes) => (bytes == null ? null : Buffer.from(bytes).toString('base64'))

const broker = await Aedes.createBroker({ connectTimeout: 10000 })
const socketOfStream = new Map()
const socketOfClient = new Map()

broker.preConnect = (client, packet, done) => {
  socketOfClient.set(packet.clientId, socketOfStream.get(client.conn))
  report({
    event: 'connect',
    clientId: packet.clientId,
    protocolId: packet.protocolId,
    protocolVersion: packet.protocolVersion,
    keepalive: packet.keepalive,
    clean: packet.clean,
    username: packet.username ?? null,
    password: packet.password == null ? null : Buffer.from(packet.password).toString('utf8'),
    will: packet.will
      ? {
          topic: packet.will.topic,
          payload: base64(packet.will.payload),
          qos: packet.will.qos,
          retain: packet.will.retain
        }
      : null
  })
  done(null, true)
}

broker.authenticate = (client, username, password, done) => {
  const ok = username === args.user && password != null && password.toString('utf8') === args.password
  if (ok) return done(null, true)
  const error = new Error('bad user name or password')
  error.returnCode = 4
  done(error, false)
}

broker.on('subscribe', (subscriptions, client) => {
  report({ event: 'subscribe', clientId: client?.id ?? null, subscriptions })
})
broker.on('publish', (packet, client) => {
  if (!client) return
  report({
    event: 'publish',
    clientId: client.id,
    topic: packet.topic,
    payload: base64(packet.payload),
    qos: packet.qos,
    retain: packet.retain
  })
})
broker.on('ping', (packet, client) => report({ event: 'ping', clientId: client?.id ?? null }))
broker.on('clientDisconnect', (client) => report({ event: 'disconnect', clientId: client.id }))

const server = https.createServer({
  cert: fs.readFileSync(args.cert),
  key: fs.readFileSync(args.key)
})

const sockets = new WebSocketServer({
  server,
  handleProtocols: (offered) => (offered.has('mqtt') ? 'mqtt' : false)
})

sockets.on('connection', (socket, request) => {
  const offered = (request.headers['sec-websocket-protocol'] ?? '')
    .split(',')
    .map((p) => p.trim())
    .filter((p) => p.length > 0)
  report({ event: 'websocket', subprotocols: offered })
  if (args.mute) {
    socket.on('message', () => report({ event: 'frame' }))
    return
  }
  const stream = createWebSocketStream(socket)
  stream.on('error', () => {})
  socketOfStream.set(stream, socket)
  socket.on('close', () => socketOfStream.delete(stream))
  broker.handle(stream, request)
})

server.listen(Number(args.port ?? 0), '127.0.0.1', () => {
  report({ event: 'listening', port: server.address().port })
})

const input = readline.createInterface({ input: process.stdin })
input.on('line', (line) => {
  let command
  try {
    command = JSON.parse(line)
  } catch {
    return
  }
  if (command.cmd === 'drop') {
    if (command.clientId) socketOfClient.get(command.clientId)?.terminate()
    else for (const socket of sockets.clients) socket.terminate()
  } else if (command.cmd === 'publish' && typeof command.topic === 'string') {
    const payload = Buffer.from(String(command.payload ?? ''), 'utf8')
    broker.publish({ cmd: 'publish', topic: command.topic, payload, qos: 0, retain: false }, () =>
      report({ event: 'published', topic: command.topic, bytes: payload.length })
    )
  }
})
input.on('close', () => process.exit(0))
