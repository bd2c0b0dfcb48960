#!/usr/bin/env python3
"""Writes resources/language-options.json: the interface languages in menu order.

Native names come from the Unicode CLDR locale data (Debian's unicode-cldr-core) where CLDR
has the language; OVERRIDES holds the fixed rows and the languages CLDR does not cover.
The row order is part of the saved state (the index is stored as `locale`): never reorder,
only append.

    python3 tools/make-language-options.py [--cldr DIR] [--report]
"""
import argparse
import json
import os
import sys
import xml.etree.ElementTree as ET

ROUTES = """
es es-ES en ru la ja it fr de nl
zh zh-Hant pt pt-PT ca eu gn quz cmn-Hans yue-Hant
ko ach aa af sq alz am ar hy az
bm bci bts be bn bew bik bs br bg
bua ceb ch ny cv co hr cs da dov
dyu eo et ee fil fi fon fr-CA fy gl
ka el gu ht cnh ha haw he hil hi
hmn hu is ilo id ga jv kn pam kk
km gom kri ku ckb ky lo ltg lv li
ln lt lg lb mk mad mak mg ms ms-Arab
ml mam mi mr mh mfe chm lus mn nhe
nr ne no oc om os pag pap ps fa
pl pa rom ro se sm sa gd nso st
sd si sk sl so su sw sv tg ta
te tet th bo ti tpi to lua ts tr
tyv ak udm uk uz vec vi cy xh sah
yo yua zu brx dsb hne hsb ikt mww otq
tlh-Latn arz nn sc sr-Latn ydd
""".split()

# The language tag differs from the route in these rows only.
TAGS = {"es": "es-AR", "zh": "zh-Hans", "pt": "pt-BR", "pa": "pa-Guru"}

RIGHT_TO_LEFT = {"ar", "he", "ckb", "ms-Arab", "ps", "fa", "sd", "arz", "ydd"}

# Fixed names, and the languages CLDR 41 has no locale file for (their own usage).
OVERRIDES = {
    # fixed rows
    "es": "Español (Argentina)",
    "es-ES": "Español (España)",
    "en": "English",
    "ja": "日本語",
    "zh": "中文（简体）",
    "zh-Hant": "中文（繁體）",
    "pt": "Português (Brasil)",
    "fr-CA": "français canadien",
    "pa": "ਪੰਜਾਬੀ (ਗੁਰਮੁਖੀ)",
    "ar": "العربية",
    "he": "עברית",
    "ckb": "کوردیی ناوەندی",
    "ms-Arab": "ملايو ﴿جاوي﴾",
    "ps": "پښتو",
    "fa": "فارسی",
    "sd": "سنڌي",
    "arz": "العربية المصرية",
    "ydd": "ייִדיש",
    "sr-Latn": "srpski (latinica)",
    # not in CLDR
    "la": "Latina",
    "gn": "Avañe'ẽ",
    "quz": "Runasimi",
    "cmn-Hans": "普通话（简体）",
    "ach": "Lëb Acoli",
    "aa": "Qafaraf",
    "alz": "Dho-Alur",
    "bci": "Wawle",
    "bts": "Sahap Simalungun",
    "bew": "Basa Betawi",
    "bik": "Bikol",
    "bua": "буряад хэлэн",
    "ch": "Chamoru",
    "ny": "Chichewa",
    "cv": "чӑвашла",
    "co": "corsu",
    "dov": "Chidombe",
    "dyu": "Julakan",
    "fon": "Fɔ̀ngbè",
    "ht": "Kreyòl ayisyen",
    "cnh": "Lai holh",
    "hil": "Hiligaynon",
    "hmn": "Hmoob",
    "ilo": "Ilokano",
    "pam": "Kapampangan",
    "gom": "कोंकणी",
    "kri": "Krio",
    "ltg": "latgalīšu",
    "li": "Limburgs",
    "mad": "Basa Madhura",
    "mak": "Basa Mangkasara'",
    "mam": "Qyol Mam",
    "mh": "Kajin M̧ajeļ",
    "chm": "марий йылме",
    "lus": "Mizo ṭawng",
    "nhe": "Nahuatl",
    "nr": "isiNdebele",
    "oc": "occitan",
    "pag": "Pangasinan",
    "pap": "Papiamentu",
    "rom": "romani čhib",
    "sm": "Gagana Sāmoa",
    "nso": "Sesotho sa Leboa",
    "st": "Sesotho",
    "tet": "Tetun",
    "tpi": "Tok Pisin",
    "lua": "Tshiluba",
    "ts": "Xitsonga",
    "tyv": "тыва дыл",
    "udm": "удмурт кыл",
    "vec": "vèneto",
    "yua": "Maaya t'aan",
    "hne": "छत्तीसगढ़ी",
    "ikt": "Inuinnaqtun",
    "mww": "Hmoob Dawb",
    "otq": "Hñąñho",
    "tlh-Latn": "tlhIngan Hol",
}


class Cldr:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}
        # explicit parents (nn and nb inherit from no); otherwise a locale's parent drops its last subtag
        self.parents = {}
        supplemental = os.path.join(folder, "..", "supplemental", "supplementalData.xml")
        for e in ET.parse(supplemental).getroot().iter("parentLocale"):
            for locale in e.get("locales").split():
                self.parents[locale] = e.get("parent")

    def chain(self, locale):
        """The locale and its ancestors, most specific first, without root."""
        found = []
        while locale and locale != "root":
            found.append(locale)
            locale = self.parents.get(locale, locale.rpartition("_")[0])
        return found

    def names(self, locale):
        """localeDisplayNames of one locale file, as {(kind, type): text}; {} when absent."""
        if locale not in self.cache:
            path = os.path.join(self.folder, locale + ".xml")
            found = {}
            if os.path.exists(path):
                display = ET.parse(path).getroot().find("localeDisplayNames")
                if display is not None:
                    for kind in ("language", "script", "territory"):
                        for e in display.iter(kind):
                            if "alt" not in e.attrib and e.text:
                                found[(kind, e.get("type"))] = e.text
                    pattern = display.find("localeDisplayPattern/localePattern")
                    if pattern is not None:
                        found[("pattern", "")] = pattern.text
            self.cache[locale] = found
        return self.cache[locale]

    def lookup(self, chain, kind, key):
        for locale in chain:
            text = self.names(locale).get((kind, key))
            if text:
                return text
        return None

    def native(self, route):
        """The route's name in its own locale, or None when CLDR has no file for the language."""
        parts = route.split("-")
        if not os.path.exists(os.path.join(self.folder, parts[0] + ".xml")):
            return None
        chain = self.chain("_".join(parts))
        full = self.lookup(chain, "language", "_".join(parts))
        if full or len(parts) == 1:
            return full
        name = self.lookup(chain, "language", parts[0])
        sub = parts[1]
        kind = "script" if len(sub) == 4 else "territory"
        qualifier = self.lookup(chain, kind, sub)
        pattern = self.lookup(chain, "pattern", "") or "{0} ({1})"
        if name is None or qualifier is None:
            return None
        return pattern.replace("{0}", name).replace("{1}", qualifier)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--cldr", default="/usr/share/unicode/cldr/common/main")
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "language-options.json"))
    parser.add_argument("--report", action="store_true", help="list the source of every name")
    args = parser.parse_args()

    assert len(ROUTES) == 176 and len(set(ROUTES)) == 176
    assert set(OVERRIDES) <= set(ROUTES) and set(TAGS) <= set(ROUTES)
    cldr = Cldr(args.cldr)
    rows = []
    for index, route in enumerate(ROUTES):
        from_cldr = cldr.native(route)
        native = OVERRIDES.get(route, from_cldr)
        if native is None:
            sys.exit(f"no native name for {route}: add it to OVERRIDES")
        if args.report:
            source = "cldr" if route not in OVERRIDES else ("fixed/cldr" if from_cldr else "override")
            if route in OVERRIDES and from_cldr and from_cldr != native:
                source += f" (cldr: {from_cldr})"
            print(f"{index:3} {route:9} {source:10} {native}")
        rows.append({
            "route": route,
            "tag": TAGS.get(route, route),
            "native": native,
            "dir": "rtl" if route in RIGHT_TO_LEFT else "ltr",
        })
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        json.dump(rows, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
