#!/usr/bin/env node
// Writes the scenes before the room (Splash, Home, Map), their press animations and the
// placeholder templates of the home screen's rate prompt and daily reward. The output is
// committed; run this after changing a layout below or when a room picture
// (assets/BGCompressed/RoomN.svg) arrives:
//   node tools/scenes/menu-scenes.mjs
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { roomNumbers } from './rooms.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const assets = join(root, 'assets');
const ROOMS = roomNumbers(root);
const CAMERA = 'Main Camera';

function write(path, data, { onlyIfMissing = false } = {}) {
  const file = join(assets, path + '.json');
  if (onlyIfMissing && existsSync(file)) return;
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, JSON.stringify(data, null, 1) + '\n');
}

// ---- pieces of a UI tree (canvas units: origin at the parent's centre, y up) -------------------

function node(name, { pos, size = [100, 100], anchor, stretch, components = [], children = [], ...rest } = {}) {
  const rect = stretch
    ? { type: 'RectTransform', stretch: true }
    : { type: 'RectTransform', sizeDelta: size, ...(anchor ? { anchorMin: anchor, anchorMax: anchor } : {}) };
  if (pos && !stretch) rect.anchoredPosition = pos;
  return { name, components: [rect, ...components], children, ...rest };
}
const image = (sprite, extra = {}) => ({ type: 'Image', sprite, ...extra });
// A picture that never takes a touch.
const picture = (sprite, extra = {}) => image(sprite, { raycastTarget: false, preserveAspect: true, ...extra });
const text = (value, fontSize, color, extra = {}) => ({ type: 'Text', text: value, fontSize, color, ...extra });
const call = (method, target = CAMERA, arg) => (arg === undefined ? { target, method } : { target, method, arg });
const onClick = (...calls) => ({ type: 'Button', onClick: calls });

function button(name, sprite, pos, calls, { size = 130, anchor, press, children = [] } = {}) {
  const components = [image(sprite), onClick(...calls)];
  if (press) components.push({ type: 'Animator', controller: press }, { type: 'ButtonControll' });
  return node(name, { pos, size: [size, size], anchor, components, children });
}

const TL = [0, 1], TR = [1, 1], BL = [0, 0];
const mainCamera = (controller) => ({
  name: CAMERA, tag: 'MainCamera', position: [0, 0, -10],
  components: [{ type: 'Camera', background: '#bfe6ff' }, ...(controller ? [controller] : [])],
});
const canvasRoot = (children, extra = []) => ({
  name: 'Canvas',
  components: [{ type: 'Canvas', sortingLayer: 'UI' }, { type: 'RectTransform', sizeDelta: [1920, 1080] }, ...extra],
  children,
});
// A screen's backdrop keeps its shape and covers the screen: its pictures are drawn 2400×1080,
// wide enough for a long phone, with what matters in the middle 1440 that a 4:3 tablet shows.
const cover = (sprite) => image(sprite, { raycastTarget: false, cover: true });
// It draws below the house banner, which draws below everything else on the screen (popups and
// their dimming included).
const backdrop = (sprite) =>
  node('Background', {
    stretch: true,
    components: [{ type: 'Canvas', root: false, sortingLayer: 'UI', sortingOrder: -10 }, cover(sprite)],
  });

// Swallows every touch while a popup animates or a scene change waits; unseen.
const blockAll = () =>
  node('BlockAll', { stretch: true, components: [image(null, { color: [1, 1, 1, 0] }), { type: 'OverlayGroup', alpha: 0, blocksInput: false }] });

// What every popup shows: a dimmed backdrop that takes every touch and a panel that pops in.
const dimmedPanel = (size, body, dim = 0.55) => [
  node('Dim', { stretch: true, components: [image(null, { color: [0.12, 0.08, 0.25, dim] })] }),
  node('AnimationHolder', {
    size,
    children: [node('Body', { size, components: [image('Art/UI/Panel', { raycastTarget: false })], children: body })],
  }),
];

function popup(name, body, { size = [900, 620], active = false, extra = [] } = {}) {
  return node(name, {
    stretch: true,
    active,
    components: [{ type: 'Menu' }, { type: 'Animator', controller: 'Animations/PopUp' }, { type: 'OverlayGroup', alpha: 0 }, ...extra],
    children: dimmedPanel(size, body),
  });
}
// Closes a popup through the popup layer, so the back key's stack stays in step, with a click.
const closeCalls = (popupName) => [call('ClosePopUpMenuEsc', 'Canvas', popupName), call('ClickSound')];

// Our other games' page: a link out, so a tap goes through the parental gate first.
const MORE_GAMES_URL = 'https://play.google.com/store/apps/developer?id=Quillbrook';
const link = (url) => [{ type: 'LinkButton', url }, onClick({ method: 'FollowLink' }, call('ClickSound'))];

function crossPromotion() {
  const games = [['Emoji/Gift', -230], ['Emoji/Star', 0], ['Emoji/Trophy', 230]].map(([sprite, x], i) =>
    node('Game' + (i + 1), { pos: [x, 70], size: [180, 180], components: [image(sprite, { preserveAspect: true }), ...link(MORE_GAMES_URL)] }));
  return popup('PopUpCrossPromotion', [...games, button('BtnClose', 'Art/UI/ButtonClose', [0, -185], closeCalls('PopUpCrossPromotion'), { size: 140 })]);
}

// ---- press animations --------------------------------------------------------------------------

// The press contract of ButtonControll: the bool "bPointerIn" and the trigger "Highlighted".
function pressAnimation(path, idle) {
  write(path, {
    default: 'Idle',
    bools: { bPointerIn: false },
    states: [
      idle,
      { name: 'Pressed', length: 0.1, tracks: [{ property: 'scale', keys: [[0, 1], [0.1, 0.9]] }] },
      { name: 'Held', length: 0.1, loop: true, tracks: [{ property: 'scale', keys: [[0, 0.9]] }] },
      { name: 'Released', length: 0.25, tracks: [{ property: 'scale', keys: [[0, 0.9], [0.12, 1.08], [0.25, 1]] }] },
      { name: 'Highlighted', length: 0.3, tracks: [{ property: 'scale', keys: [[0, 0.9], [0.15, 1.04], [0.3, 1]] }] },
    ],
    transitions: [
      { from: '*', to: 'Highlighted', trigger: 'Highlighted' },
      { from: 'Idle', to: 'Pressed', bool: 'bPointerIn', value: true },
      { from: 'Pressed', to: 'Held', exit: true },
      { from: 'Pressed', to: 'Released', bool: 'bPointerIn', value: false },
      { from: 'Held', to: 'Released', bool: 'bPointerIn', value: false },
      { from: 'Released', to: 'Idle', exit: true },
      { from: 'Highlighted', to: 'Idle', exit: true },
    ],
  });
}

function animations() {
  pressAnimation('Animations/ButtonPress', { name: 'Idle', length: 0.1, loop: true, tracks: [{ property: 'scale', keys: [[0, 1]] }] });
  // The play button breathes, so a child finds it at once.
  pressAnimation('Animations/PlayButton', {
    name: 'Idle', length: 1.2, loop: true,
    tracks: [{ property: 'scale', keys: [[0, 1], [0.6, 1.08], [1.2, 1]] }],
  });
}

// ---- splash ------------------------------------------------------------------------------------

function splash() {
  write('Scenes/Splash', {
    objects: [
      mainCamera({ type: 'SplashScene' }),
      canvasRoot([
        node('Background', { stretch: true, components: [cover('Art/UI/HomeBackground')] }),
        node('Logo', {
          pos: [0, 110], size: [520, 420],
          children: [
            node('House', { pos: [0, 0], size: [380, 380], components: [picture('Emoji/House')] }),
            node('Broom', { pos: [200, -70], size: [220, 220], rotation: -15, components: [picture('Emoji/Broom')] }),
            node('Sparkles', { pos: [-210, 130], size: [130, 130], components: [picture('Emoji/Sparkles')] }),
          ],
        }),
        node('ProgressTrack', {
          pos: [0, -300], size: [900, 80], components: [image('Art/UI/ProgressTrack', { raycastTarget: false })],
          children: [node('ProgressBar', { pos: [0, 3], size: [880, 54], components: [image('Art/UI/ProgressFill', { raycastTarget: false, fillAmount: 0 })] })],
        }),
      ]),
    ],
  });
}

// ---- home --------------------------------------------------------------------------------------

function helpPopup() {
  // How to play, in pictures: take the things lying around to their place, the shorts into the
  // drawer, as the first room has it.
  const steps = [['Emoji/HandPointing', -270, 0], ['Emoji/Shorts', -90, 0], ['Art/UI/ButtonArrow', 90, 0], ['Art/Items/Room1/Drawer', 270, 90]].map(([sprite, x, r], i) =>
    node('Step' + (i + 1), { pos: [x, 70], size: [150, 150], rotation: r, components: [picture(sprite)] }));
  return popup('PopUpHelp', [
    ...steps,
    node('Sparkles', { pos: [330, 190], size: [90, 90], components: [picture('Emoji/Sparkles')] }),
    button('BtnClose', 'Art/UI/ButtonClose', [0, -185], [call('btnCloseHelpClick')], { size: 140 }),
  ]);
}

function settingsPopup() {
  // Each switch shows its "off" mark (a red stroke) while that channel is off.
  const toggle = (name, sprite, x, method, mark) =>
    button(name, sprite, [x, 50], [call(method, 'Canvas/PopUps/PopUpSettings'), call('ClickSound')], {
      size: 210,
      children: [node(mark, { size: [210, 210], components: [picture('Art/UI/OffMark', { enabled: false })] })],
    });
  return popup('PopUpSettings', [
    toggle('BtnSound', 'Art/UI/ButtonSoundOn', -150, 'SoundOnOff', 'SoundOnOff'),
    toggle('BtnMusic', 'Art/UI/ButtonMusic', 150, 'MusicOnOff', 'MusicOnOff'),
    button('BtnClose', 'Art/UI/ButtonClose', [0, -190], [call('btnCloseSettingsClick')], { size: 140 }),
    button('BtnGrownUps', 'Art/UI/ButtonSettings', [330, -200], [call('btnGrownUpsClick')], { size: 110 }),
  ], { extra: [{ type: 'SoundSettings' }] });
}

// For grown-ups, behind the parental gate: each switch pictures what it turns off, and shows the
// "off" mark while that is off (no countdown is relaxed play, no locks keeps opened rooms; the
// tapping hand is easy moves, tap a thing and then its place, off unless chosen). The
// grown-up may read the labels; the sound and music buttons flip the settings popup's switches.
function grownUpsPopup() {
  const popupPath = 'Canvas/PopUps/PopUpGrownUps';
  const settings = 'Canvas/PopUps/PopUpSettings';
  const toggle = (name, sprite, x, target, method, caption) =>
    button(name, sprite, [x, 40], [call(method, target), call('ClickSound')], {
      size: 190,
      children: [
        node('Off', { size: [190, 190], components: [picture('Art/UI/OffMark', { enabled: false })] }),
        node('Caption', { pos: [0, -150], size: [250, 70], components: [text(caption, 38, '#5a3e2b')] }),
      ],
    });
  return popup('PopUpGrownUps', [
    node('Title', { pos: [0, 270], size: [900, 90], components: [text('Grown-ups', 64, '#6a3fb5')] }),
    toggle('BtnCountdown', 'Emoji/Clock', -520, popupPath, 'CountdownOnOff', 'Countdown'),
    toggle('BtnRoomLocks', 'Emoji/Padlock', -260, popupPath, 'RoomLocksOnOff', 'Locked rooms'),
    toggle('BtnEasyMoves', 'Emoji/HandPointing', 0, popupPath, 'EasyMovesOnOff', 'Easy moves'),
    toggle('BtnSound', 'Art/UI/ButtonSoundOn', 260, settings, 'SoundOnOff', 'Sound'),
    toggle('BtnMusic', 'Art/UI/ButtonMusic', 520, settings, 'MusicOnOff', 'Music'),
    button('BtnClose', 'Art/UI/ButtonClose', [0, -260], closeCalls('PopUpGrownUps'), { size: 130 }),
  ], { size: [1360, 700], extra: [{ type: 'GrownUpSettings' }] });
}

// The parental gate, a template the game puts above everything (adverts too) before a link opens
// or the grown-ups' settings show: a product of two numbers, typed on a number pad; the question,
// the typed digits and the line that counts a rest down are set in code.
function parentalGate() {
  const key = (digit, x, y) =>
    button('Key' + digit, 'Art/UI/Badge', [x, y], [call('Press', '.', digit)], {
      size: 120,
      children: [node('Label', { size: [120, 120], components: [text(String(digit), 68, '#ffffff')] })],
    });
  const keys = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0].map((d, i) => key(d, -300 + (i % 5) * 150, -20 - Math.floor(i / 5) * 145));
  write('Prefabs/PopUps/PopUpParentalGate', {
    name: 'PopUpParentalGate',
    components: [
      { type: 'Canvas', sortingLayer: 'UI', sortingOrder: 2000 }, { type: 'RectTransform', sizeDelta: [1920, 1080] },
      { type: 'ParentalGate' },
    ],
    children: dimmedPanel([960, 680], [
      node('Padlock', { pos: [-380, 250], size: [110, 110], components: [picture('Emoji/Padlock')] }),
      node('ForGrownUps', { pos: [0, 250], size: [640, 80], components: [text('Grown-ups: type the answer', 44, '#5a3e2b')] }),
      node('Question', { pos: [-120, 130], size: [480, 130], components: [text('', 96, '#6a3fb5')] }),
      node('Typed', { pos: [180, 130], size: [200, 130], components: [text('', 96, '#2f7d4a')] }),
      node('Rest', { pos: [0, -40], size: [800, 140], components: [text('', 96, '#6a3fb5')] }),
      ...keys,
      button('BtnClose', 'Art/UI/ButtonClose', [400, 250], [call('Dismiss', '.')], { size: 110 }),
    ], 0.75),
  });
}

// Our own games, full screen; the popup layer looks it up, nothing opens it yet.
function interstitialPopup() {
  return popup('PopUpInterstitial', [
    node('Game', { pos: [0, 60], size: [300, 300], components: [picture('Emoji/StarGlowing')] }),
    button('BtnClose', 'Art/UI/ButtonClose', [0, -200], closeCalls('PopUpInterstitial'), { size: 140 }),
  ], { size: [1000, 640], active: true });
}

function home() {
  write('Scenes/Home', {
    objects: [
      mainCamera({
        type: 'HomeScene',
        SoundOn: 'Art/UI/ButtonSoundOn',
        SoundOff: 'Art/UI/ButtonSoundOff',
        BtnSoundIcon: 'Canvas/TopBar/BtnSound',
        PopUpCrossPromotion: 'Canvas/PopUps/PopUpCrossPromotion',
        PopUpHelp: 'Canvas/PopUps/PopUpHelp',
        PopUpSettings: 'Canvas/PopUps/PopUpSettings',
        PopUpGrownUps: 'Canvas/PopUps/PopUpGrownUps',
        PopUpRate: 'Canvas/PopUps/PopUpRate',
        PopUpInterstitial: 'Canvas/PopUps/PopUpInterstitial',
        menuManager: 'Canvas',
      }),
      canvasRoot([
        backdrop('Art/UI/HomeBackground'),
        node('Title', {
          pos: [0, 400], size: [900, 170],
          components: [text('Chores', 150, '#6a3fb5')],
        }),
        node('TitlePicture', {
          pos: [0, 110], size: [520, 420],
          children: [
            node('House', { pos: [0, 0], size: [420, 420], components: [picture('Emoji/House')] }),
            node('Broom', { pos: [240, -70], size: [240, 240], rotation: -15, components: [picture('Emoji/Broom')] }),
            node('Sparkles1', { pos: [-220, 120], size: [120, 120], components: [picture('Emoji/Sparkles')] }),
            node('Sparkles2', { pos: [230, 150], size: [90, 90], components: [picture('Emoji/Sparkles')] }),
          ],
        }),
        button('BtnPlay', 'Art/UI/ButtonPlay', [0, -300], [call('btnPlayClick'), call('PlayButtonClicked', 'Canvas')], { size: 300, press: 'Animations/PlayButton' }),
        node('TopBar', {
          stretch: true,
          children: [
            button('BtnHelp', 'Art/UI/ButtonHelp', [100, -95], [call('btnHelpClick')], { anchor: TL, press: 'Animations/ButtonPress' }),
            button('BtnSettings', 'Art/UI/ButtonSettings', [-100, -95], [call('btnSettingsClick')], { anchor: TR, press: 'Animations/ButtonPress' }),
            button('BtnSound', 'Art/UI/ButtonSoundOn', [-255, -95], [call('btnSoundClick')], { anchor: TR, press: 'Animations/ButtonPress' }),
            button('BtnMoreGames', 'Emoji/Gift', [100, 95], [call('btnMoreGamesClick')], { anchor: BL, press: 'Animations/ButtonPress' }),
          ],
        }),
        { template: 'Prefabs/DailyReward' },
        node('PopUps', {
          stretch: true,
          children: [helpPopup(), crossPromotion(), settingsPopup(), grownUpsPopup(), { template: 'Prefabs/PopUps/PopUpRate' }, interstitialPopup()],
        }),
        blockAll(),
      ], [{ type: 'MenuManager', disabledObjects: ['Canvas/PopUps/PopUpRate', 'Canvas/PopUps/PopUpInterstitial'] }]),
      { template: 'Prefabs/AdsManager' },
    ],
  });
}

// Placeholders that the engagement work replaces; written only when missing.
function placeholders() {
  write('Prefabs/PopUps/PopUpRate', {
    name: 'PopUpRate',
    components: [
      { type: 'RectTransform', stretch: true },
      { type: 'Menu' }, { type: 'Animator', controller: 'Animations/PopUp' }, { type: 'OverlayGroup', alpha: 0 },
    ],
    children: dimmedPanel([900, 620], [
      node('Stars', { pos: [0, 70], size: [420, 180], components: [picture('Emoji/StarGlowing')] }),
      button('BtnClose', 'Art/UI/ButtonClose', [0, -185], [call('CloseMenu', '.')], { size: 140 }),
    ]),
  }, { onlyIfMissing: true });
  write('Prefabs/DailyReward', { name: 'DailyReward', components: [{ type: 'RectTransform', stretch: true }] }, { onlyIfMissing: true });
}

// ---- map ---------------------------------------------------------------------------------------

// One element of the carousel: the framed picture. Art/UI/RoomFrame is drawn 640×446 with its
// opening at 22..618 × 22..408; everything inside the card scales with it.
const CARD = [760, 530];
const K = [CARD[0] / 640, CARD[1] / 446];
const PICTURE = [596 * K[0], 386 * K[1]];
const PICTURE_Y = 8 * K[1];
const SPACING = 70;
const ROOM_TINTS = ['#ffffff', '#ffd6e0', '#d6f0ff', '#e4ffd6', '#fff2c2', '#eadcff', '#ffe0c7', '#d7fff6'];

function roomPicture(n) {
  return existsSync(join(assets, `BGCompressed/Room${n}.svg`)) ? { sprite: `BGCompressed/Room${n}` } : { sprite: 'Art/UI/RoomPlaceholder', color: ROOM_TINTS[n - 1] };
}

// One element: the room's button shows its picture; "Lock" (padlock) or "Open" (play badge) is
// switched on by the map's unlock rule. The room buttons keep ButtonControll's
// changeInteractable off, so a press never unlocks a locked room.
function roomCard(n) {
  const { sprite, color } = roomPicture(n);
  return node(`Room${n}`, {
    size: CARD,
    children: [
      node(`ButtonPlayRoom${n}`, {
        size: CARD,
        components: [
          image(null, { color: [1, 1, 1, 0] }),
          onClick(call('btnPlayClick', CAMERA, n)),
          { type: 'Animator', controller: 'Animations/ButtonPress' },
          { type: 'ButtonControll', changeInteractable: false },
        ],
        children: [
          node('Picture', { pos: [0, PICTURE_Y], size: PICTURE, components: [image(sprite, { raycastTarget: false, ...(color ? { color } : {}) })] }),
          node('Frame', { size: CARD, components: [image('Art/UI/RoomFrame', { raycastTarget: false })] }),
          node('Open', { pos: [CARD[0] / 2 - 95, -CARD[1] / 2 + 95], size: [150, 150], components: [picture('Art/UI/ButtonPlay')] }),
          node('Lock', {
            stretch: true, active: false,
            children: [
              node('Veil', { pos: [0, PICTURE_Y], size: PICTURE, components: [image(null, { raycastTarget: false, color: [0.25, 0.2, 0.35, 0.55] })] }),
              node('Padlock', { size: [280, 280], components: [picture('Emoji/Padlock')] }),
            ],
          }),
          node('Number', {
            pos: [-CARD[0] / 2 + 60, CARD[1] / 2 - 62], size: [110, 110], components: [image('Art/UI/Badge', { raycastTarget: false })],
            children: [node('Digit', { size: [110, 110], components: [text(String(n), 68, '#ffffff')] })],
          }),
        ],
      }),
    ],
  });
}

function carousel() {
  const content = 'Canvas/Carousel/Viewport/Content';
  const step = (name, x, method, flip) => ({
    ...button(name, 'Art/UI/ButtonArrow', [x, 0], [call(method, content), call('ClickSound')], { size: 150 }),
    ...(flip ? { scale: [-1, 1] } : {}),
  });
  return node('Carousel', {
    pos: [0, -20], size: [1920, CARD[1] + 100],
    children: [
      node('Viewport', {
        size: CARD,
        components: [image(null, { color: [1, 1, 1, 0] }), { type: 'ScrollView', content, horizontal: true, vertical: false, decelerationRate: 0.05 }],
        children: [
          node('Content', {
            size: CARD,
            components: [
              { type: 'GridLayout', cellSize: [0, 0], spacing: [0, 0], columns: ROOMS.length },
              {
                type: 'ScrollRectSnapController',
                cellSizeX: CARD[0], cellSizeY: CARD[1], spacing: SPACING,
                lerpingSpeed: 0.2, focusedElementScale: 1, unfocusedElementsScale: 0.55,
                horizontalList: true,
                backwardButton: 'Canvas/Carousel/BtnPrevious',
                forwardButton: 'Canvas/Carousel/BtnNext',
              },
            ],
            children: ROOMS.map(roomCard),
          }),
        ],
      }),
      step('BtnPrevious', -(CARD[0] / 2 + 120), 'BackwardButtonPressed', true),
      step('BtnNext', CARD[0] / 2 + 120, 'ForwardButtonPressed', false),
    ],
  });
}

function areYouSure() {
  return popup('PopUpAreYouSure', [
    node('Icon', { pos: [0, 90], size: [240, 240], components: [picture('Art/UI/ButtonHome')] }),
    button('BtnNo', 'Art/UI/ButtonNo', [-150, -170], [call('btnBackNo')], { size: 160 }),
    button('BtnYes', 'Art/UI/ButtonYes', [150, -170], [call('btnBackYes')], { size: 160 }),
  ]);
}

function map() {
  write('Scenes/Map', {
    objects: [
      mainCamera({
        type: 'MapScene',
        SoundOn: 'Art/UI/ButtonSoundOn',
        SoundOff: 'Art/UI/ButtonSoundOff',
        BtnSoundIcon: 'Canvas/TopBar/BtnSound',
        PopUpCrossPromotion: 'Canvas/PopUps/PopUpCrossPromotion',
        PopUpAreYouSure: 'Canvas/PopUps/PopUpAreYouSure',
        menuManager: 'Canvas',
      }),
      canvasRoot([
        backdrop('Art/UI/MapBackground'),
        carousel(),
        node('TopBar', {
          stretch: true,
          children: [
            button('BtnBack', 'Art/UI/ButtonHome', [100, -95], [call('btnBackClick')], { anchor: TL, press: 'Animations/ButtonPress' }),
            button('BtnSound', 'Art/UI/ButtonSoundOn', [-100, -95], [call('btnSoundClick')], { anchor: TR, press: 'Animations/ButtonPress' }),
            button('BtnMoreGames', 'Emoji/Gift', [-255, -95], [call('btnMoreGamesClick')], { anchor: TR, press: 'Animations/ButtonPress' }),
          ],
        }),
        node('PopUps', { stretch: true, children: [areYouSure(), crossPromotion()] }),
        blockAll(),
      ], [{ type: 'MenuManager' }]),
    ],
  });
}

animations();
placeholders();
parentalGate();
splash();
home();
map();
