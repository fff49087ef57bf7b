#!/usr/bin/env node
// Serves a built page folder (build/web/site) on 127.0.0.1, as any static web server
// would: the right types (application/wasm lets the browser compile while it downloads),
// gzip for whoever asks for it (each file compressed once, kept in memory), and
// revalidation on every load so a rebuilt page shows at once.
//   node host/web/serve.mjs <folder> [--port N]     prints "serving http://127.0.0.1:N/"
// Also imported by the browser tests: serve(folder, port) resolves to the server.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".jpg": "image/jpeg", ".css": "text/css",
};
const COMPRESSIBLE = new Set([".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".css"]);

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const gzipped = new Map();  // path -> { mtimeMs, body }
  const server = createServer(async (req, res) => {
    try {
      let path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      const info = await stat(file);
      const type = TYPES[extname(file)] || "application/octet-stream";
      const headers = { "Content-Type": type, "Cache-Control": "no-cache", "Last-Modified": info.mtime.toUTCString() };
      if (req.headers["if-modified-since"] === headers["Last-Modified"]) { res.writeHead(304, headers); res.end(); return; }
      let body;
      if (COMPRESSIBLE.has(extname(file)) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        let cached = gzipped.get(file);
        if (!cached || cached.mtimeMs !== info.mtimeMs) {
          cached = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(file), { level: 6 }) };
          gzipped.set(file, cached);
        }
        body = cached.body;
        headers["Content-Encoding"] = "gzip";
        headers["Vary"] = "Accept-Encoding";
      } else {
        body = await readFile(file);
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === "ENOENT" || e.code === "EISDIR" ? 404 : 500, { "Content-Type": "text/plain" });
      res.end(e.code === "ENOENT" ? "not found\n" : "error\n");
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf("--port");
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  const folder = args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--port") || "build/web/site";
  serve(folder, port).then((server) => {
    console.log(`serving http://127.0.0.1:${server.address().port}/ from ${folder}`);
  }, (e) => { console.error(`web-serve: ${e.message}`); process.exit(1); });
}
