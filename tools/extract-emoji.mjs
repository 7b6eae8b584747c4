#!/usr/bin/env node
// Writes every picture named in assets/emoji-manifest.json as a standalone SVG,
// taken from the pinned Fluent Emoji Flat icon set in node_modules.
//
// usage: node tools/extract-emoji.mjs OUT_DIR [--manifest FILE] [--icons FILE]
// Output: OUT_DIR/Emoji/<Name>.svg, 256x256, with the icon set's own view box.
import { readFileSync, writeFileSync, mkdirSync, renameSync, existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const SIZE = 256;
// What SDL2_image's SVG reader draws wrongly or not at all.
const UNSUPPORTED = ['<clipPath', '<mask', '<filter', '<use', 'Gradient', '<text', '<style'];

function fail(line) {
  process.stderr.write(`extract-emoji: ${line}\n`);
  process.exit(1);
}

function parseArgs(argv) {
  const args = {
    out: null,
    manifest: join(root, 'assets', 'emoji-manifest.json'),
    icons: join(root, 'node_modules', '@iconify-json', 'fluent-emoji-flat', 'icons.json'),
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--manifest' || a === '--icons') {
      if (i + 1 >= argv.length) fail(`${a} needs a file`);
      args[a.slice(2)] = resolve(argv[++i]);
    } else if (a.startsWith('--')) {
      fail(`unknown option ${a}`);
    } else if (args.out === null) {
      args.out = resolve(a);
    } else {
      fail(`unexpected argument ${a}`);
    }
  }
  if (args.out === null) fail('usage: extract-emoji.mjs OUT_DIR [--manifest FILE] [--icons FILE]');
  return args;
}

function readJson(file, what) {
  let text;
  try {
    text = readFileSync(file, 'utf8');
  } catch {
    fail(`cannot read ${what} ${file}`);
  }
  try {
    return JSON.parse(text);
  } catch (e) {
    fail(`${what} ${file} is not valid JSON: ${e.message}`);
  }
}

// Follows aliases (an alias may rotate or flip its parent; the set uses none of that for
// the icons we take, so such an alias is refused rather than drawn wrongly).
function resolveIcon(set, name) {
  const seen = new Set();
  let current = name;
  const extra = {};
  while (!set.icons[current]) {
    const alias = set.aliases && set.aliases[current];
    if (!alias || seen.has(current)) return null;
    seen.add(current);
    for (const key of ['rotate', 'hFlip', 'vFlip']) if (alias[key]) extra[key] = alias[key];
    current = alias.parent;
  }
  return { icon: set.icons[current], extra };
}

function toSvg(set, icon) {
  const left = icon.left ?? set.left ?? 0;
  const top = icon.top ?? set.top ?? 0;
  const width = icon.width ?? set.width ?? 16;
  const height = icon.height ?? set.height ?? 16;
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${SIZE}" height="${SIZE}" ` +
    `viewBox="${left} ${top} ${width} ${height}">${icon.body}</svg>\n`
  );
}

const args = parseArgs(process.argv.slice(2));
if (!existsSync(args.icons)) {
  fail(`icon set not found at ${args.icons}: run "npm ci" in ${root}`);
}
// The lock pins the set; an older or newer copy in node_modules would draw other pictures.
const lockFile = join(root, 'package-lock.json');
if (existsSync(lockFile)) {
  const pinned = readJson(lockFile, 'lock file').packages?.['node_modules/@iconify-json/fluent-emoji-flat']?.version;
  const installed = readJson(join(dirname(args.icons), 'package.json'), 'icon set package').version;
  if (pinned && installed !== pinned) {
    fail(`node_modules holds icon set ${installed} but the lock pins ${pinned}: run "npm ci" in ${root}`);
  }
}
const manifest = readJson(args.manifest, 'manifest');
if (typeof manifest !== 'object' || manifest === null || Array.isArray(manifest)) {
  fail(`manifest ${args.manifest} must be an object of picture name to icon name`);
}
const set = readJson(args.icons, 'icon set');

const outDir = join(args.out, 'Emoji');
mkdirSync(outDir, { recursive: true });
for (const [name, iconName] of Object.entries(manifest)) {
  if (!/^[A-Za-z0-9_]+$/.test(name)) fail(`picture name "${name}" must be letters, digits and _`);
  if (typeof iconName !== 'string') fail(`picture "${name}" must name an icon`);
  const found = resolveIcon(set, iconName);
  if (!found) fail(`icon "${iconName}" (for picture "${name}") is not in the icon set`);
  if (Object.keys(found.extra).length) fail(`icon "${iconName}" is a transformed alias; name its parent`);
  const unsupported = UNSUPPORTED.find((tag) => found.icon.body.includes(tag));
  if (unsupported) fail(`icon "${iconName}" (for picture "${name}") uses ${unsupported}, which the game cannot draw`);
  const file = join(outDir, `${name}.svg`);
  writeFileSync(`${file}.tmp`, toSvg(set, found.icon));
  renameSync(`${file}.tmp`, file);
}
process.stdout.write(`extract-emoji: ${outDir} holds every manifest entry (${Object.keys(manifest).length})\n`);
