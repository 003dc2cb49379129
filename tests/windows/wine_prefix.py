"""A fresh Wine prefix in a temporary folder, as a Windows PC has it: a Times
New Roman among its fonts, and Windows' colours where given."""

import os
import subprocess
import tempfile

from fontTools.ttLib import TTFont

WINE = os.environ.get("WINE", "/usr/lib/wine/wine64")
WINESERVER = WINE.replace("wine64", "wineserver")


class WinePrefix:
    def __init__(self, desktop_env, colours=None):
        """A prefix whose programs show on the desktop of desktop_env."""
        self.folder = tempfile.TemporaryDirectory()
        self.env = {key: value for key, value in desktop_env.items() if not key.startswith("QT_")}
        # No menu entries of the prefix's in the desktop's own menus.
        self.env.update(WINEPREFIX=self.folder.name, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=")
        subprocess.run([WINE, "wineboot", "--init"], env=self.env, capture_output=True, check=True)
        # wineboot returns while the prefix's services still write to its
        # registry; a change made meanwhile can fail (seen on two loaded cores).
        subprocess.run([WINESERVER, "--wait"], env=self.env, capture_output=True, check=True)
        self.install_times_new_roman()
        self.set_registry(r"HKCU\Control Panel\Colors", colours or {})

    def install_times_new_roman(self):
        """Liberation Serif, which matches it in metrics, under its name.
        Wine's font replacements reach GDI only; Qt 6.8 finds fonts through
        DirectWrite, and would fall back to a font of other metrics."""
        source = subprocess.run(["fc-match", "--format=%{file}", "Liberation Serif:style=Regular"],
                                capture_output=True, text=True, check=True).stdout
        font = TTFont(source)
        names = {1: "Times New Roman", 3: "Times New Roman Regular", 4: "Times New Roman", 6: "TimesNewRomanPSMT",
                 16: "Times New Roman"}
        for record in font["name"].names:
            if record.nameID in names:
                record.string = names[record.nameID]
        font.save(os.path.join(self.folder.name, "drive_c/windows/Fonts/times.ttf"))
        self.set_registry(r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts",
                          {"Times New Roman (TrueType)": "times.ttf"})

    def set_registry(self, key, values, kind="REG_SZ"):
        for name, value in values.items():
            result = subprocess.run([WINE, "reg", "add", key, "/v", name, "/t", kind, "/d", value, "/f"],
                                    env=self.env, capture_output=True, text=True)
            if result.returncode != 0:
                raise AssertionError(f"reg add {key} {name}: code {result.returncode}: {result.stdout}{result.stderr}")

    def close(self):
        subprocess.run([WINESERVER, "--kill"], env=self.env, capture_output=True)
        self.folder.cleanup()


def stand_in_record(log):
    """The lines a stand-in DLL has written to its log so far."""
    if not os.path.exists(log):
        return []
    with open(log, encoding="utf-8") as record:
        return record.read().splitlines()
