import { defineConfig } from 'vite';

// The page is static: index.html, its script, the workers, the module's
// .wasm and the sketches, with relative addresses so that dist/ works from
// any folder of any static host.
export default defineConfig({
  base: './',
  // public/: the sketches (images/) and the service worker (static/), put
  // there by scripts/web.
  publicDir: 'public',
  build: { outDir: 'dist', emptyOutDir: true, target: 'es2022', assetsInlineLimit: 0 },
  worker: { format: 'es' },
  server: { host: '127.0.0.1', strictPort: true },
  preview: { host: '127.0.0.1', strictPort: true },
});
