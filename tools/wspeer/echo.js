// A WebSocket echo peer of another make (the npm package "ws") for the network
// tests. UTF-8 validation is off, since the frames carry binary records in text
// frames. Prints "port N" once it listens; exits when its standard input closes.
//   node echo.js [PORT]
// What it does depends on the request path:
//   /echo      sends each message back in one frame of the kind it came in
//   /fragment  sends each message back split into three fragments
//   /close     closes the connection (code 1000, reason "bye") after the upgrade
//   /ping      pings with the payload "are you there" and sends the pong's payload
//              back as a message
'use strict';
const { WebSocketServer } = require('ws');

const port = Number(process.argv[2] || 0);
const server = new WebSocketServer({
  host: '127.0.0.1',
  port,
  skipUTF8Validation: true,
  maxPayload: 64 * 1024 * 1024,
});

server.on('listening', () => {
  process.stdout.write(`port ${server.address().port}\n`);
});

server.on('connection', (socket, request) => {
  const path = (request.url || '/').split('?')[0];
  if (path === '/close') {
    socket.close(1000, 'bye');
    return;
  }
  if (path === '/ping') {
    socket.on('pong', (data) => socket.send(data));
    socket.ping('are you there');
    return;
  }
  socket.on('message', (data, isBinary) => {
    const bytes = Buffer.isBuffer(data) ? data : Buffer.concat(data);
    if (path === '/fragment' && bytes.length >= 3) {
      const third = Math.floor(bytes.length / 3);
      socket.send(bytes.subarray(0, third), { binary: isBinary, fin: false });
      socket.send(bytes.subarray(third, 2 * third), { binary: isBinary, fin: false });
      socket.send(bytes.subarray(2 * third), { binary: isBinary, fin: true });
    } else {
      socket.send(bytes, { binary: isBinary });
    }
  });
});

process.stdin.on('end', () => process.exit(0));
process.stdin.on('error', () => process.exit(0));
process.stdin.resume();
