#!/usr/bin/env node
// Writes the room scene, the item templates of each laid-out room, the tool templates and the
// animations from the room layouts (assets/Art/Rooms/RoomN.layout.json) and the tables below.
// The output is committed; run this after changing a layout or the screen design:
//   node tools/scenes/build-scenes.mjs
import { readFileSync, writeFileSync, mkdirSync, existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { roomNumbers } from './rooms.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const assets = join(root, 'assets');
const ROOMS = roomNumbers(root);

function write(path, data) {
  const file = join(assets, path + '.json');
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, JSON.stringify(data, null, 1) + '\n');
}

// Reference pixels (origin top-left, y down) to canvas units (origin centre, y up).
const canvas = (x, y) => [x - 960, 540 - y];

// The row of controls along the top edge: its height below the edge, and a tool slot's size.
const BAR_Y = -68;
const SLOT = 120;

// ---- small builders ------------------------------------------------------------------------

function rect(size, extra = {}) {
  return { type: 'RectTransform', sizeDelta: size, ...extra };
}
function ui(name, { pos, size = [100, 100], anchor, stretch, components = [], children = [], ...rest } = {}) {
  const r = stretch ? { type: 'RectTransform', stretch: true } : rect(size, anchor ? { anchorMin: anchor, anchorMax: anchor } : {});
  if (pos && !stretch) r.anchoredPosition = pos;
  return { name, components: [r, ...components], children, ...rest };
}
const image = (sprite, extra = {}) => ({ type: 'Image', sprite, ...extra });
const decor = (sprite, extra = {}) => image(sprite, { raycastTarget: false, ...extra });
const label = (text, fontSize, extra = {}) => ({ type: 'Text', text, fontSize, ...extra });
const click = (method, target = 'Main Camera', arg) => ({ type: 'Button', onClick: [arg === undefined ? { target, method } : { target, method, arg }] });

// Our other games' page, a link out: a tap passes the parental gate first.
const moreGamesLink = [
  { type: 'LinkButton', url: 'https://play.google.com/store/apps/developer?id=Quillbrook' },
  { type: 'Button', onClick: [{ method: 'FollowLink' }, { target: 'Main Camera', method: 'ClickSound' }] },
];

function button(name, sprite, pos, method, { size = 130, anchor, target } = {}) {
  return ui(name, { pos, size: [size, size], anchor, components: [image(sprite), click(method, target)] });
}

// ---- animations ----------------------------------------------------------------------------

function animations() {
  write('Animations/PopUp', {
    default: 'Closed',
    states: [
      { name: 'Closed', length: 0.1 },
      {
        name: 'Opening', length: 0.3,
        tracks: [
          { path: 'AnimationHolder', property: 'scale', keys: [[0, 0.6], [0.2, 1.06], [0.3, 1]] },
          { property: 'alpha', keys: [[0, 0], [0.15, 1]] },
        ],
        events: [{ time: 0.3, method: 'MenuOpened' }],
      },
      { name: 'Open', length: 0.1, tracks: [{ property: 'alpha', keys: [[0, 1]] }, { path: 'AnimationHolder', property: 'scale', keys: [[0, 1]] }] },
      {
        name: 'Closing', length: 0.25,
        tracks: [
          { path: 'AnimationHolder', property: 'scale', keys: [[0, 1], [0.25, 0.6]] },
          { property: 'alpha', keys: [[0, 1], [0.25, 0]] },
        ],
        events: [{ time: 0.25, method: 'MenuClosed' }],
      },
    ],
    transitions: [
      { from: '*', to: 'Opening', trigger: 'tOpen' },
      { from: 'Opening', to: 'Open', exit: true },
      { from: '*', to: 'Closing', trigger: 'tClose' },
      { from: 'Closing', to: 'Closed', exit: true },
    ],
  });
  write('Animations/TaskCounter', {
    default: 'Idle',
    states: [
      { name: 'Idle', length: 0.1, tracks: [{ property: 'scale', keys: [[0, 1]] }] },
      { name: 'Bump', length: 0.35, tracks: [{ property: 'scale', keys: [[0, 1], [0.12, 1.25], [0.35, 1]] }] },
      { name: 'AllDone', length: 0.9, tracks: [{ property: 'scale', keys: [[0, 1], [0.15, 1.4], [0.35, 1.1], [0.55, 1.3], [0.9, 1]] }] },
    ],
    transitions: [
      { from: '*', to: 'Bump', trigger: 'tTaskCompleted' },
      { from: '*', to: 'AllDone', trigger: 'tAllTasksCompleted' },
      { from: 'Bump', to: 'Idle', exit: true },
      { from: 'AllDone', to: 'Idle', exit: true },
    ],
  });
  write('Animations/TimerBlink', {
    default: 'Steady',
    bools: { bTimerBlink: false },
    states: [
      { name: 'Steady', length: 0.1, tracks: [{ property: 'color', keys: [[0, '#5a3e2b']] }, { property: 'scale', keys: [[0, 1]] }] },
      {
        name: 'Blink', length: 1.0, loop: true,
        tracks: [
          { property: 'color', keys: [[0, '#e8453c'], [0.5, '#ff9a3c'], [1.0, '#e8453c']] },
          { property: 'scale', keys: [[0, 1], [0.25, 1.15], [0.5, 1], [1.0, 1]] },
        ],
      },
    ],
    transitions: [
      { from: 'Steady', to: 'Blink', bool: 'bTimerBlink', value: true },
      { from: 'Blink', to: 'Steady', bool: 'bTimerBlink', value: false },
    ],
  });
  write('Animations/MoreOptions', {
    default: 'Hidden',
    states: [
      { name: 'Hidden', length: 0.1, tracks: [{ path: 'Panel', property: 'active', keys: [[0, false]] }] },
      {
        name: 'Showing', length: 0.2,
        tracks: [
          { path: 'Panel', property: 'active', keys: [[0, true]] },
          { path: 'Panel', property: 'scale.y', keys: [[0, 0.2], [0.2, 1]] },
        ],
      },
      { name: 'Shown', length: 0.1, tracks: [{ path: 'Panel', property: 'active', keys: [[0, true]] }, { path: 'Panel', property: 'scale.y', keys: [[0, 1]] }] },
      { name: 'Hiding', length: 0.15, tracks: [{ path: 'Panel', property: 'scale.y', keys: [[0, 1], [0.15, 0.2]] }] },
    ],
    transitions: [
      { from: '*', to: 'Showing', trigger: 'tShow' },
      { from: 'Showing', to: 'Shown', exit: true },
      { from: '*', to: 'Hiding', trigger: 'tHide' },
      { from: 'Hiding', to: 'Hidden', exit: true },
    ],
  });
  write('Animations/TutorialHand', {
    default: 'Waiting',
    states: [
      { name: 'Waiting', length: 0.1, tracks: [{ path: 'Picture', property: 'alpha', keys: [[0, 0.85]] }, { path: 'Picture', property: 'scale', keys: [[0, 1]] }] },
      { name: 'Pointing', length: 0.8, loop: true, tracks: [{ path: 'Picture', property: 'alpha', keys: [[0, 1]] }, { path: 'Picture', property: 'scale', keys: [[0, 1], [0.4, 0.82], [0.8, 1]] }] },
      { name: 'Dragging', length: 0.1, tracks: [{ path: 'Picture', property: 'scale', keys: [[0, 0.85]] }] },
      { name: 'Released', length: 0.3, tracks: [{ path: 'Picture', property: 'scale', keys: [[0, 0.85], [0.3, 1]] }] },
      { name: 'FadingOut', length: 0.5, tracks: [{ path: 'Picture', property: 'alpha', keys: [[0, 1], [0.5, 0]] }] },
    ],
    transitions: [
      { from: '*', to: 'Pointing', trigger: 'tStart' },
      { from: '*', to: 'Dragging', trigger: 'tDrag' },
      { from: '*', to: 'Released', trigger: 'tRelease' },
      { from: '*', to: 'FadingOut', trigger: 'tFadeOut' },
    ],
  });
  // The tools' cleaning motions move the tool's picture over the spot.
  const motion = (name, trigger, tracks) =>
    write('Animations/' + name, {
      default: 'Resting',
      states: [
        { name: 'Resting', length: 0.1, tracks: [{ property: 'position.x', keys: [[0, 0]] }, { property: 'position.y', keys: [[0, 0]] }, { property: 'rotation', keys: [[0, 0]] }] },
        { name: 'Cleaning', length: 1.2, tracks },
      ],
      transitions: [
        { from: '*', to: 'Cleaning', trigger },
        { from: 'Cleaning', to: 'Resting', exit: true },
      ],
    });
  const wave = (amp, n, len = 1.2) => {
    const keys = [[0, 0]];
    for (let i = 1; i <= n * 2; i++) keys.push([(len * i) / (n * 2 + 1), i % 2 ? amp : -amp]);
    keys.push([len, 0]);
    return keys;
  };
  motion('ToolDuster', 'tDusterClean', [{ property: 'rotation', keys: wave(22, 3) }, { property: 'position.x', keys: wave(25, 3) }]);
  motion('ToolBrush', 'tLeftRightClean', [{ property: 'position.x', keys: wave(45, 3) }]);
  motion('ToolSponge', 'tUpDownClean', [{ property: 'position.y', keys: wave(35, 3) }]);
}

// ---- templates -----------------------------------------------------------------------------

function svgSize(sprite) {
  for (const base of [assets, join(root, 'build/generated')]) {
    const file = join(base, sprite + '.svg');
    if (!existsSync(file)) continue;
    const head = readFileSync(file, 'utf8').slice(0, 600);
    const w = /width="([\d.]+)"/.exec(head), h = /height="([\d.]+)"/.exec(head);
    if (w && h) return [Number(w[1]), Number(h[1])];
  }
  return [256, 256];
}

// Items draw by kind: dirt lowest, big holders above it, everything carried on top.
const SORTING = { Cobweb: 0, Stain: 0, Dirt: 0, Drawer: 1, Blanket_A: 1, Blanket_B: 1, Door: 1 };

function itemTemplates(room, layout) {
  for (const [name, art] of Object.entries(layout.items)) {
    const [w, h] = svgSize(art.sprite);
    const ppu = 100;
    let collider;
    if (art.box) {
      // The box is in the file's 0..256 view, the picture's natural size may be larger.
      const [l, t, r, b] = art.box, kx = w / 256, ky = h / 256;
      collider = {
        type: 'BoxCollider2D',
        size: [((r - l) * kx) / ppu, ((b - t) * ky) / ppu],
        offset: [(((l + r) / 2 - 128) * kx) / ppu, ((128 - (t + b) / 2) * ky) / ppu],
      };
    } else {
      collider = { type: 'CircleCollider2D', radius: (0.42 * Math.max(w, h)) / ppu };
    }
    write(`Items/Room${room}/${name}`, {
      name,
      components: [
        { type: 'SpriteRenderer', sprite: art.sprite, sortingOrder: art.sortingOrder ?? SORTING[name] ?? 2 },
        collider,
        { type: 'Item' },
      ],
    });
  }
}

function toolTemplates() {
  // The head: where each picture touches the dirt, from its centre, as a share of its size.
  const tools = [
    ['Duster', 'duster', 'ToolDuster', [0, 0.21]],
    ['Brush', 'brush', 'ToolBrush', [0, -0.2]],
    ['Sponge', 'sponge', 'ToolSponge', [0, -0.1]],
  ];
  for (const [name, type, anim, head] of tools)
    write('Prefabs/Tools/' + name, {
      name,
      components: [rect([SLOT - 10, SLOT - 10]), { type: 'CleaningTool', toolType: type, head }],
      children: [
        ui('Motion', { size: [SLOT - 10, SLOT - 10], components: [image('Art/Tools/' + name, { preserveAspect: true }), { type: 'Animator', controller: 'Animations/' + anim }] }),
      ],
    });
}

// ---- the room scene ------------------------------------------------------------------------

function layoutOf(room) {
  const file = join(assets, `Art/Rooms/Room${room}.layout.json`);
  return existsSync(file) ? JSON.parse(readFileSync(file, 'utf8')) : null;
}

// The picture's edge rows carried on beside it, for screens wider than the picture, and its top
// and bottom rows above and below it, for a picture that sits higher or lower than the screen.
function sides(layout) {
  const [ox, oy] = layout.screenOffset;
  const [w, h] = layout.size;
  const WIDE = 700, TALL = 500;
  const band = (name, x0, x1, y0, y1, color) => {
    const [cx, cy] = canvas((x0 + x1) / 2 + ox, (y0 + y1) / 2 + oy);
    // One pixel taller, so no seam shows between neighbours.
    return ui(name, { pos: [cx, cy], size: [x1 - x0, y1 - y0 + 1], components: [decor(null, { color })] });
  };
  const column = (rows, side, x0, x1) =>
    rows.map(([from, color], i) =>
      band(`${side}${i}`, x0, x1, i === 0 ? -TALL : from, i + 1 < rows.length ? rows[i + 1][0] : h + TALL, color));
  const { left, right } = layout.sides;
  return ui('Sides', {
    size: [w, h],
    children: [
      band('Above', 0, w, -TALL, 0, left[0][1]),
      band('Below', 0, w, h, h + TALL, left[left.length - 1][1]),
      ...column(left, 'Left', -WIDE, 0),
      ...column(right, 'Right', w, w + WIDE),
    ],
  });
}

// The room's own trash can, a sprite on the floor, about 150 reference pixels tall.
function trash(layout) {
  const [ox, oy] = layout.screenOffset;
  const t = layout.markers.Trash, size = 150, scale = (size / 256) * 100;
  return {
    name: 'Trash', layer: 'Trash', position: canvas(t.x + ox, t.y + oy), scale: [scale, scale, 1],
    components: [{ type: 'SpriteRenderer', sprite: 'Emoji/Trash', sortingOrder: 0 }, { type: 'CircleCollider2D', radius: 60 / scale }],
  };
}

// `scenery`: the room's sides and trash, which only the room picture root carries, not its hint twin.
function anchorFolder(room, layout, scenery = false) {
  if (!layout) return { name: `Room${room}`, active: false };
  const [ox, oy] = layout.screenOffset;
  const children = Object.entries(layout.anchors).map(([name, a]) => ({
    name,
    tag: 'ANCHOR',
    position: canvas(a.x + ox, a.y + oy),
    ...(a.rotation ? { rotation: a.rotation } : {}),
  }));
  if (scenery) children.unshift(sides(layout), trash(layout));
  return { name: `Room${room}`, active: false, children };
}

// `close` names the button of `body` that closes the popup and goes back to play.
function popup(name, body, { icon, size = [900, 620], close } = {}) {
  const content = [];
  if (icon) content.push(ui('Icon', { pos: [0, 110], size: [260, 260], components: [decor(icon, { preserveAspect: true })] }));
  return ui(name, {
    stretch: true,
    active: false,
    components: [
      { type: 'Menu', ...(close ? { closeButton: `Canvas/PopUps/${name}/AnimationHolder/Body/${close}` } : {}) },
      { type: 'Animator', controller: 'Animations/PopUp' },
      { type: 'OverlayGroup', alpha: 0 },
    ],
    children: [
      ui('Dim', { stretch: true, components: [image(null, { color: [0.1, 0.08, 0.2, 0.55] })] }),
      ui('AnimationHolder', {
        size,
        children: [ui('Body', { size, components: [decor('Art/UI/Panel')], children: [...content, ...body] })],
      }),
    ],
  });
}

function row(buttons, y = -170) {
  const gap = 190, x0 = (-(buttons.length - 1) * gap) / 2;
  return buttons.map(([name, sprite, method], i) => button(name, sprite, [x0 + i * gap, y], method, { size: 150 }));
}

function popups() {
  return ui('PopUps', {
    stretch: true,
    children: [
      popup('PopUpPause', row([
        ['BtnResume', 'Art/UI/ButtonPlay', 'btnResumeGameClick'],
        ['BtnReplay', 'Art/UI/ButtonReplay', 'btnReplayClick'],
        ['BtnHome', 'Art/UI/ButtonHome', 'btnHomeClick'],
      ], -20), { size: [800, 400], close: 'BtnResume' }),
      popup('PopUpLevelCompleted', row([
        ['BtnHome', 'Art/UI/ButtonHome', 'btnHomeClick'],
        ['BtnReplay', 'Art/UI/ButtonReplay', 'btnReplayClick'],
        ['BtnNext', 'Art/UI/ButtonNext', 'btnNextLevelClick'],
      ]), { icon: 'Emoji/StarGlowing' }),
      popup('PopUpWIN', row([
        ['BtnHome', 'Art/UI/ButtonHome', 'btnHomeClick'],
        ['BtnReplay', 'Art/UI/ButtonReplay', 'btnReplayClick'],
      ]), { icon: 'Emoji/Trophy' }),
      popup('PopUpLevelFailed', row([
        ['BtnHome', 'Art/UI/ButtonHome', 'btnHomeClick'],
        ['BtnReplay', 'Art/UI/ButtonReplay', 'btnReplayClick'],
      ]), { icon: 'Emoji/Clock' }),
      popup('PopUpWatchVideoForTime', row([
        ['BtnNoThanks', 'Art/UI/ButtonNo', 'btnTimeNoThanksClick'],
        ['BtnWatch', 'Art/UI/ButtonVideo', 'btnWatchVideoTime'],
      ]), { icon: 'Emoji/Clock' }),
      popup('PopUpCrossPromotion', [
        ...[['Emoji/Gift', -220], ['Emoji/Star', 0], ['Emoji/Trophy', 220]].map(([s, x], i) =>
          ui('Game' + (i + 1), { pos: [x, 60], size: [170, 170], components: [image(s, { preserveAspect: true }), ...moreGamesLink] })),
        button('BtnClose', 'Art/UI/ButtonClose', [0, -190], 'btnCloseMoreAppsClick', { size: 130 }),
      ], { close: 'BtnClose' }),
      popup('PopUpMessage', [
        ui('HeaderHolder', { pos: [0, 200], size: [800, 90], children: [ui('TextHeader', { size: [800, 90], components: [label('', 60, { color: '#5a3e2b' })] })] }),
        ui('ContentHolder', {
          pos: [0, 20], size: [780, 260],
          children: [ui('TextBG', { size: [780, 260], children: [ui('TextMessage', { size: [760, 240], components: [label('', 48, { color: '#5a3e2b' })] })] })],
        }),
        button('BtnClose', 'Art/UI/ButtonClose', [0, -200], 'btnClosePopUpVideoNotAvailable', { size: 130 }),
      ], { close: 'BtnClose' }),
    ],
  });
}

// One row along the top edge holds every control: the pause and more buttons and the three tools
// from the left corner, the timer and the task counter right of the centre, the hint button in the
// right corner. The sides stay clear for the room on every screen from 4:3 to 19.5:9.
function topBar() {
  const TL = [0, 1], TC = [0.5, 1], TR = [1, 1];
  return ui('TopBar', {
    stretch: true,
    components: [{ type: 'SafeAreaPadding' }],
    children: [
      button('BtnPause', 'Art/UI/ButtonPause', [75, BAR_Y], 'btnPauseClick', { size: 104, anchor: TL }),
      ui('MoreOptions', {
        pos: [190, BAR_Y], size: [96, 96], anchor: TL,
        components: [{ type: 'Animator', controller: 'Animations/MoreOptions' }],
        children: [
          ui('BtnMenu', { size: [96, 96], components: [image('Art/UI/ButtonMore'), click('btnMenuClick')] }),
          ui('Panel', {
            pos: [0, -190], size: [130, 280], active: false,
            children: [
              button('BtnSound', 'Art/UI/ButtonSoundOn', [0, 60], 'btnSoundClick', { size: 120 }),
              button('BtnMoreApps', 'Emoji/Gift', [0, -80], 'btnMoreAppsClick', { size: 110 }),
            ],
          }),
        ],
      }),
      ui('TimePlate', {
        pos: [108, BAR_Y + 4], size: [300, 100], anchor: TC, components: [decor('Art/UI/PlateTimer')],
        children: [
          ui('Clock', { pos: [-100, 0], size: [75, 75], components: [decor('Emoji/Clock', { preserveAspect: true })] }),
          ui('TxtTimeLeft', { pos: [33, 0], size: [185, 90], components: [label('4:45', 54, { color: '#5a3e2b' }), { type: 'Animator', controller: 'Animations/TimerBlink' }] }),
        ],
      }),
      ui('TaskPlate', {
        pos: [420, BAR_Y + 4], size: [300, 100], anchor: TC, components: [decor('Art/UI/PlateTasks'), { type: 'Animator', controller: 'Animations/TaskCounter' }],
        children: [
          ui('Sparkles', { pos: [-104, 0], size: [75, 75], components: [decor('Emoji/Sparkles', { preserveAspect: true })] }),
          ui('TxtCompletedTasks', { pos: [-27, 0], size: [92, 90], components: [label('0', 50, { alignment: 'right', color: '#2e7d4f' })] }),
          ui('Slash', { pos: [38, 0], size: [34, 90], components: [label('/', 46, { color: '#5a3e2b' })] }),
          ui('TxtAllTasks', { pos: [103, 0], size: [92, 90], components: [label('24', 50, { alignment: 'left', color: '#5a3e2b' })] }),
        ],
      }),
      ui('BtnHint', {
        pos: [-78, BAR_Y], size: [112, 112], anchor: TR, components: [image('Art/UI/ButtonHint'), click('ShowHint')],
        children: [
          ui('Badge', {
            pos: [40, -36], size: [54, 54], components: [decor('Art/UI/Badge')],
            children: [ui('TxtHintsLeft', { size: [54, 54], components: [label('3', 36, { color: '#ffffff' })] })],
          }),
        ],
      }),
    ],
  });
}

function toolTray() {
  const slot = (k) =>
    ui(`ToolSlot${k}`, {
      pos: [318 + (k - 1) * (SLOT + 8), BAR_Y], size: [SLOT, SLOT], anchor: [0, 1],
      children: [
        ui(`Tool0${k}Mask`, { size: [SLOT, SLOT], components: [image('Art/UI/ToolSlot'), { type: 'Mask' }] }),
        ui('toolInactive', { size: [SLOT, SLOT], components: [decor('Art/UI/ToolUsedUp', { enabled: false })] }),
      ],
    });
  return ui('ToolTray', { stretch: true, components: [{ type: 'SafeAreaPadding' }], children: [slot(1), slot(2), slot(3)] });
}

function emitter(name) {
  const burst = {
    type: 'ParticleEmitter', sprite: 'Art/UI/Sparkle', burst: 12, rate: 60,
    lifeMin: 0.35, lifeMax: 0.7, speedMin: 0.3, speedMax: 1.4, sizeStart: 0.35, sizeEnd: 0.08,
    colorStart: '#fff36b', colorEnd: '#ffffff00',
  };
  return {
    name, position: [0, 0, -1],
    components: [burst],
    children: [{ name: 'Stars', components: [{ ...burst, sprite: 'Emoji/Star', burst: 4, rate: 14, sizeStart: 0.28, colorStart: '#ffffff' }] }],
  };
}

function roomScene() {
  const layouts = Object.fromEntries(ROOMS.map((r) => [r, layoutOf(r)]));
  const first = layouts[1];
  const roomPath = 'RoomCanvas/ImageBG/Room1/';
  return {
    objects: [
      {
        name: 'Main Camera', tag: 'MainCamera', position: [0, 0, -10],
        components: [
          { type: 'Camera', background: '#2b3a55' },
          {
            type: 'RoomScene',
            PopUpCrossPromotion: 'Canvas/PopUps/PopUpCrossPromotion',
            PopUpPause: 'Canvas/PopUps/PopUpPause',
            PopUpLevelCompleted: 'Canvas/PopUps/PopUpLevelCompleted',
            PopUpLevelFailed: 'Canvas/PopUps/PopUpLevelFailed',
            PopUpWatchVideoForTime: 'Canvas/PopUps/PopUpWatchVideoForTime',
            PopUpVideoNotAvailable: 'Canvas/PopUps/PopUpMessage',
            PopUpWIN: 'Canvas/PopUps/PopUpWIN',
            menuManager: 'Canvas',
            SoundOn: 'Art/UI/ButtonSoundOn',
            SoundOff: 'Art/UI/ButtonSoundOff',
            BtnSoundIcon: 'Canvas/TopBar/MoreOptions/Panel/BtnSound',
            BtnMenuBG: 'Canvas/TopBar/MoreOptions/BtnMenu',
            animMoreOptionsMenu: 'Canvas/TopBar/MoreOptions',
            BlockAll: 'Canvas/ForegroundBlockAll',
            HintBg: 'RoomCanvas/HelpImageBG',
            LevelBg: 'RoomCanvas/ImageBG/BG',
            animTasks: 'Canvas/TopBar/TaskPlate',
            txtAllTasks: 'Canvas/TopBar/TaskPlate/TxtAllTasks',
            txtCompletedTasks: 'Canvas/TopBar/TaskPlate/TxtCompletedTasks',
            txtHintsLeft: 'Canvas/TopBar/BtnHint/Badge/TxtHintsLeft',
            imgHintsLeft: 'Canvas/TopBar/BtnHint/Badge',
            imgHintsLeftOff: 'Art/UI/ButtonHintOff',
            hintsLeft: ['Art/UI/ButtonVideo', 'Art/UI/Badge', 'Art/UI/Badge', 'Art/UI/Badge'],
            btnHintsLeft: 'Canvas/TopBar/BtnHint',
            psController: 'Particles',
          },
          { type: 'GameTimer', txtTimeLeft: 'Canvas/TopBar/TimePlate/TxtTimeLeft' },
          { type: 'RoomView', arrow: 'Canvas/ViewArrow' },
          { type: 'EasyMoves' },
          {
            type: 'Tutorial', enabled: false,
            animPointer: 'Canvas/TutorialOverlay/Hand',
            btnHints: 'Canvas/TopBar/BtnHint',
            F1Start: 'Canvas/ToolTray/ToolSlot1',
            F1End: roomPath + 'A2',
            F2Start: roomPath + 'A23',
            F3Start: roomPath + 'A10',
            F3End: roomPath + 'E6',
            F4Start: 'Canvas/TopBar/BtnHint',
          },
        ],
      },
      {
        name: 'RoomCanvas',
        // The room is the world the camera zooms and pans over, so its canvas keeps to the home view.
        components: [{ type: 'Canvas', sortingLayer: 'Default', sortingOrder: -100, followsView: false }, rect([1920, 1080])],
        children: [
          ui('ImageBG', {
            size: [1920, 1080],
            children: [
              ui('BG', { size: [1920, 1080], components: [decor(first.picture)] }),
              ...ROOMS.map((r) => anchorFolder(r, layouts[r], true)),
            ],
          }),
          ui('HelpImageBG', {
            size: [1920, 1080], active: false,
            components: [{ type: 'OverlayGroup', alpha: 0, blocksInput: false }, { type: 'Canvas', root: false, sortingLayer: 'HINT', sortingOrder: -10 }],
            children: [
              ui('BG', { size: [1920, 1080], components: [decor(first.picture, { enabled: false })] }),
              ...ROOMS.map((r) => anchorFolder(r, layouts[r])),
            ],
          }),
          ui('GLOW', { size: [230, 230], components: [decor('Art/UI/Glow', { enabled: false }), { type: 'Glow' }] }),
        ],
      },
      {
        name: 'Canvas',
        components: [{ type: 'Canvas', sortingLayer: 'UI' }, rect([1920, 1080]), { type: 'MenuManager' }],
        children: [
          toolTray(),
          topBar(),
          ui('ActiveTool', { stretch: true }),
          // Points the way to tasks out of view while the room is zoomed.
          ui('ViewArrow', { size: [110, 110], active: false, components: [decor('Art/UI/ButtonArrow', { preserveAspect: true })] }),
          ui('TutorialOverlay', {
            stretch: true,
            children: [
              ui('Hand', {
                size: [170, 170], active: false,
                components: [{ type: 'Animator', controller: 'Animations/TutorialHand' }],
                children: [ui('Picture', { pos: [30, -70], size: [170, 170], components: [decor('Emoji/HandPointing', { preserveAspect: true })] })],
              }),
            ],
          }),
          popups(),
          // The popups' blocker, lifted when their animations end…
          ui('BlockAll', { stretch: true, components: [image(null, { color: [1, 1, 1, 0] }), { type: 'OverlayGroup', alpha: 0, blocksInput: false }] }),
          // …and the room's own, which keeps touches away for its own times (after a resume, during a hint).
          ui('ForegroundBlockAll', { stretch: true, components: [image(null, { color: [1, 1, 1, 0] }), { type: 'OverlayGroup', alpha: 0, blocksInput: false }] }),
        ],
      },
      // Adverts around the play; the banner keeps to the corner below the tool tray.
      { template: 'Prefabs/AdsManager', set: { AdsManager: { BannerPosition: 'BottomLeft' } } },
      {
        name: 'Particles',
        components: [{ type: 'ParticlesController', PS1: 'Particles/PS1', PS2: 'Particles/PS2', PS3: 'Particles/PS3' }],
        children: [emitter('PS1'), emitter('PS2'), emitter('PS3')],
      },
    ],
  };
}

animations();
toolTemplates();
for (const room of ROOMS) {
  const layout = layoutOf(room);
  if (layout) itemTemplates(room, layout);
}
write('Scenes/Room', roomScene());
