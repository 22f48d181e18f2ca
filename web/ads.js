// The ads of the game in a phone's browser: the phone's system, found from
// the page, and the ad service behind the game's ad calls. Two providers:
// house ads, the default, drawn by the page in the game's look and promoting
// the sister app, which need nothing from anywhere; and an ad network's, in
// a build given a publisher's client id (web/tools/ads.py), whose script is
// loaded only then. Their notices go back to the game by the driver's names
// of their kinds; no failure is ever shown.

// "android", "ios" (an iPad asking for desktop pages says Macintosh, but has
// a touch screen) or "desktop".
export function systemOf(nav) {
  const ua = nav.userAgent || "";
  if ((nav.userAgentData && nav.userAgentData.platform === "Android") || /Android/.test(ua)) return "android";
  if (/iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && nav.maxTouchPoints > 1)) return "ios";
  return "desktop";
}

// Our codes for a failure to load, by what the network said (or did not).
export const FAILURE_CODES = {
  error: 1, notReady: 2, noAdPreloaded: 3, timeout: 4, invalid: 5,
  offline: 6,     // the network's script never arrived
  unfilled: 7,    // the banner's unit came back empty
  notSetUp: 8,    // asked for before its set-up
};

// What an ad break's end becomes: the notices it gives, in order. A status
// that is no failure of ours (a cap, a break the network passed over) gives none.
export function breakNotices(status) {
  if (status === "viewed") return [["interstitial_displayed"], ["interstitial_closed"]];
  if (status === "dismissed") return [["interstitial_dismissed"], ["interstitial_closed"]];
  if (status in FAILURE_CODES) return [["interstitial_failed", FAILURE_CODES[status]]];
  return [];
}

// The strip under the game that a banner stands in, and the full-page card
// of the house interstitial: the page's own elements, in the game's colours.
function element(tag, id, html, css) {
  const e = document.createElement(tag);
  if (id) e.id = id;
  e.innerHTML = html;
  if (css) e.style.cssText = css;
  return e;
}
const NAME = "TEKA TEKI".split("").map((c) => (c === " " ? "<i></i>" : `<b>${c}</b>`)).join("");

// The service. `post(kind, code)` hands a notice to the game; `cover(on)`
// mutes the game and holds its input while an ad covers the page;
// `layout(strip)` gives the game the viewport less the banner's strip;
// `openLink(url)` opens a link from a tap. `network`: the ad network's
// settings, or null for house ads.
export function createAds({ post, cover, layout, openLink, network = null }) {
  const strip = element("div", "ad-strip", "", "");
  strip.hidden = true;
  document.body.appendChild(strip);
  let link = "";
  let covered = false;
  const set = { interstitial: false, banner: false };
  // Notices wait for the frame after the call that caused them: never inside a handler.
  const later = (kind, code = -1) => setTimeout(() => post(kind, code), 0);
  const setCover = (on) => {
    if (on === covered) return;
    covered = on;
    cover(on);
  };
  const showStrip = (on) => {
    strip.hidden = !on;
    layout(on ? strip : null);
  };

  const provider = network ? networkAds(network, { strip, later, setCover, showStrip })
    : houseAds({ strip, later, setCover, showStrip, openLink, link: () => link });

  const ops = {
    promotion: (url) => { link = url; },
    set_test_devices: () => {},
    setup_interstitial: () => { set.interstitial = true; provider.ready("interstitial"); },
    setup_banner: () => { set.banner = true; provider.ready("banner"); },
    setup_rewarded: () => provider.ready("video"),
    has_internet: () => (navigator.onLine ? 1 : 0),
    show_banner: () => (set.banner ? provider.showBanner() : later("banner_failed", FAILURE_CODES.notSetUp)),
    remove_banner: () => provider.removeBanner(),
    show_interstitial: () => {
      if (!set.interstitial) later("interstitial_failed", FAILURE_CODES.notSetUp);
      else if (!covered) provider.showInterstitial();
    },
  };
  return {
    call: (op, value) => (ops[op] ? ops[op](value) || 0 : 0),
    sound: (on) => provider.sound(on),
    // The back gesture while an ad stands: a house card closes, as a
    // phone's back closes an ad; under the network's, nothing happens. True
    // when the ad took it.
    back: () => covered && (provider.back(), true),
  };
}

function houseAds({ strip, later, setCover, showStrip, openLink, link }) {
  const banner = element("button", "house-banner",
    `<span class="say">Coba juga</span><span class="name">${NAME}</span><span class="go">Main</span>`);
  strip.appendChild(banner);
  const card = element("div", "house-card",
    `<div class="card" role="dialog" aria-label="Teka Teki">
       <div class="name">${NAME}</div>
       <p>Teka-teki baru dari pembuat Terka. Seru, gratis, bisa dimainkan tanpa internet!</p>
       <span class="go">Main sekarang</span>
     </div>
     <button class="close">Tutup</button>`);
  card.hidden = true;
  document.body.appendChild(card);
  let shown = false;

  const close = (kinds) => {
    card.hidden = true;
    setCover(false);
    for (const k of kinds) later(k);
  };
  banner.addEventListener("click", () => {
    openLink(link());
    later("banner_clicked");
  });
  card.querySelector(".close").addEventListener("click", (e) => {
    e.stopPropagation();
    close(["interstitial_dismissed", "interstitial_closed"]);
  });
  card.addEventListener("click", () => {
    openLink(link());
    later("interstitial_clicked");
    close(["interstitial_closed"]);
  });
  return {
    // Nothing to fetch: an ad set up is an ad ready.
    ready: (what) => later(`${what}_cached`),
    showBanner: () => {
      if (shown) return;
      shown = true;
      showStrip(true);
      later("banner_displayed");
    },
    removeBanner: () => {
      if (!shown) return;
      shown = false;
      showStrip(false);
      later("banner_removed");
    },
    showInterstitial: () => {
      card.hidden = false;
      setCover(true);
      later("interstitial_displayed");
    },
    back: () => close(["interstitial_dismissed", "interstitial_closed"]),
    sound: () => {},
  };
}

// The network's Ad Placement API: calls made before its script arrives are
// queued by these stand-ins, which its script replaces. A script that cannot
// arrive (offline) ends every request as a failure to load.
function networkAds(settings, { strip, later, setCover, showStrip }) {
  window.adsbygoogle = window.adsbygoogle || [];
  window.adBreak = window.adConfig = function (o) { window.adsbygoogle.push(o); };
  let lost = !navigator.onLine;
  const waiting = new Set();  // break requests the network has not answered
  const script = document.createElement("script");
  script.async = true;
  script.crossOrigin = "anonymous";
  script.src = `${settings.script}?client=${encodeURIComponent(settings.client)}`;
  script.dataset.adClient = settings.client;
  if (settings.test) script.dataset.adbreakTest = "on";
  script.addEventListener("error", () => {
    lost = true;
    for (const fail of waiting) fail();
    waiting.clear();
  });
  document.head.appendChild(script);
  window.adConfig({ preloadAdBreaks: "on", sound: "on" });

  let unit = null;
  const dropUnit = () => {
    if (unit) unit.remove();
    unit = null;
  };
  const bannerFailed = (code) => {
    dropUnit();
    showStrip(false);  // an empty strip would only take the game's room
    later("banner_failed", code);
  };
  return {
    ready: () => {},  // the network loads ahead by itself and tells nothing of it
    showBanner: () => {
      if (unit) return;
      if (lost) { later("banner_failed", FAILURE_CODES.offline); return; }
      unit = element("ins", null, "", "display:inline-block;width:320px;height:50px");
      unit.className = "adsbygoogle";
      unit.dataset.adClient = settings.client;
      unit.dataset.adSlot = settings.banner;
      if (settings.test) unit.dataset.adtest = "on";
      strip.appendChild(unit);
      showStrip(true);
      const mine = unit;
      new MutationObserver((_, watch) => {
        const status = mine.getAttribute("data-ad-status");
        if (!status || unit !== mine) return;
        watch.disconnect();
        if (status === "filled") later("banner_displayed");
        else bannerFailed(FAILURE_CODES.unfilled);
      }).observe(mine, { attributes: true, attributeFilter: ["data-ad-status"] });
      // The script lost after the banner was asked for (lost before, it was not asked).
      script.addEventListener("error", () => { if (unit === mine) bannerFailed(FAILURE_CODES.offline); }, { once: true });
      window.adsbygoogle.push({});
    },
    removeBanner: () => {
      if (!unit && strip.hidden) return;
      dropUnit();
      showStrip(false);
      later("banner_removed");
    },
    showInterstitial: () => {
      if (lost) { later("interstitial_failed", FAILURE_CODES.offline); return; }
      let answered = false;
      const fail = () => { if (!answered) { answered = true; later("interstitial_failed", FAILURE_CODES.offline); } };
      waiting.add(fail);
      window.adBreak({
        type: "next",
        // The one place the game asks for an interstitial: as level 20 opens.
        name: "level-20",
        beforeAd: () => setCover(true),
        afterAd: () => setCover(false),
        adBreakDone: (info) => {
          waiting.delete(fail);
          setCover(false);
          if (answered) return;
          answered = true;
          for (const [kind, code] of breakNotices(info && info.breakStatus)) later(kind, code);
        },
      });
    },
    back: () => {},
    sound: (on) => window.adConfig({ sound: on ? "on" : "off" }),
  };
}
