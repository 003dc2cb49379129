"""Tarvelin-1.00-win64.msi as a school's IT uses it, under Wine's msiexec in
fresh prefixes: installed silently, run, upgraded in place by a newer
package, refused under it by an older one, removed without a trace; its
tables read back, and its signature checked against a certificate of the
test's own."""

import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zipfile

import wine_test
from wine_prefix import WINE, WINESERVER, WinePrefix

PACKAGE = os.environ["TARVELIN_MSI"]
ZIP = os.environ["TARVELIN_ZIP"]
ICON = os.path.join(os.environ["TARVELIN_ICON_DIR"], "tarvelin.ico")
MAKE_PACKAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "windows-package")
# Names Tarvelin to Windows Installer for the program's whole life.
UPGRADE_CODE = "{C91DE8DC-9C90-4927-B068-4B22A3334F02}"
NAME = "Тарвелин"
INSTALLED = "drive_c/Program Files/Tarvelin"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# Wine hands on the low byte of an exit code: ERROR_INSTALL_FAILURE, 1603.
REFUSED = 1603 & 0xFF


def table(package, name):
    """The rows of one of the package's tables, as dictionaries."""
    lines = subprocess.run(["msiinfo", "export", package, name], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def properties(package):
    return {row["Property"]: row["Value"] for row in table(package, "Property")}


def make_package(version, folder, zipped=ZIP, **environment):
    """A package of the zip's program for version, in folder."""
    package = os.path.join(folder, f"Tarvelin-{version}-win64.msi")
    subprocess.run([MAKE_PACKAGE, zipped, ICON, version, package], env=dict(os.environ, **environment),
                   capture_output=True, check=True)
    return package


def packed(guid):
    """A GUID as Windows Installer names registry keys with it."""
    digits = guid.strip("{}").replace("-", "")
    return "".join([digits[0:8][::-1], digits[8:12][::-1], digits[12:16][::-1]]
                   + [digits[i:i + 2][::-1] for i in range(16, 32, 2)])


def shortcut(path):
    """What a shell link leads to: its target's path, and its other
    strings (name, working folder, icon) by name."""
    with open(path, "rb") as link:
        data = link.read()
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:  # a target ID list
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:  # link info, with the target's local path
        size = struct.unpack_from("<I", data, at)[0]
        local = at + struct.unpack_from("<I", data, at + 16)[0]
        target = data[local:data.index(b"\0", local)].decode("latin-1")
        at += size
    strings = {}
    for flag, name in ((0x4, "name"), (0x8, "relative path"), (0x10, "working folder"), (0x20, "arguments"),
                       (0x40, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            # Wine counts the string's terminating null too.
            strings[name] = data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
            at += 2 + 2 * count
    return target, strings


class Installing:
    """Runs msiexec in a Wine prefix and reads back what it left there."""

    def __init__(self, wine):
        self.wine = wine

    def msiexec(self, *arguments):
        code = subprocess.run([WINE, "msiexec", *arguments], env=self.wine.env, capture_output=True).returncode
        subprocess.run([WINESERVER, "--wait"], env=self.wine.env, capture_output=True)
        return code

    def path(self, windows_path):
        return os.path.join(self.wine.folder.name, windows_path)

    def entries(self):
        """The uninstall entries of the prefix, by key, with their values."""
        export = os.path.join(self.wine.folder.name, "uninstall.reg")
        subprocess.run([WINE, "reg", "export", UNINSTALL, export, "/y"], env=self.wine.env, capture_output=True,
                       check=True)
        with open(export, encoding="utf-16") as text:
            lines = text.read().splitlines()
        os.remove(export)
        entries, values = {}, None
        for line in lines:
            if line.startswith("[") and line != f"[{UNINSTALL.replace('HKLM', 'HKEY_LOCAL_MACHINE')}]":
                values = entries.setdefault(line.strip("[]").rsplit("\\", 1)[1], {})
            elif values is not None and line.startswith('"') and "=" in line:
                name, value = line.split("=", 1)
                values[name.strip('"')] = value.strip('"') if value.startswith('"') else value
        return entries

    def tarvelins(self):
        """The uninstall entries named for Tarvelin."""
        return [values for values in self.entries().values() if values.get("DisplayName") == NAME]

    def shortcuts(self):
        """Every shell link named for Tarvelin in the prefix's Start menus:
        Wine 8 resolves the Start menu of a per-machine package to the
        installing user's, Windows to the one all users share."""
        found = []
        for folder, _, files in os.walk(os.path.join(self.wine.folder.name, "drive_c")):
            found += [os.path.join(folder, name) for name in files
                      if name == f"{NAME}.lnk" and os.path.join("Start Menu", "Programs") in folder]
        return found

    def traces(self, product_codes):
        """Whatever of Tarvelin's the prefix holds: files and folders by
        name, and registry lines that name it or its codes."""
        subprocess.run([WINESERVER, "--kill"], env=self.wine.env, capture_output=True)
        found = []
        for folder, folders, files in os.walk(os.path.join(self.wine.folder.name, "drive_c")):
            found += [os.path.join(folder, name) for name in folders + files
                      if "tarvelin" in name.lower() or NAME in name]
        # The registry files write a letter past ASCII as \x and its code.
        marks = ["tarvelin", "".join(f"\\x{ord(letter):x}" for letter in NAME)]
        for code in (UPGRADE_CODE, *product_codes):
            marks += [code.strip("{}").lower(), packed(code).lower()]
        for hive in ("system.reg", "user.reg"):
            with open(os.path.join(self.wine.folder.name, hive), encoding="utf-8", errors="replace") as text:
                found += [line for line in text if any(mark in line.lower() for mark in marks)]
        return found


class ThePackagesTables(unittest.TestCase):
    def test_it_names_tarvelin_its_version_and_maker_for_every_user_of_a_64_bit_pc(self):
        values = properties(PACKAGE)
        self.assertEqual({name: values.get(name) for name in
                          ("ProductName", "ProductVersion", "Manufacturer", "ALLUSERS", "UpgradeCode",
                           "ARPNOMODIFY", "ARPNOREPAIR")},
                         {"ProductName": NAME, "ProductVersion": "1.00", "Manufacturer": "www.tarvelin.example",
                          "ALLUSERS": "1", "UpgradeCode": UPGRADE_CODE, "ARPNOMODIFY": "1", "ARPNOREPAIR": "1"})
        summary = subprocess.run(["msiinfo", "suminfo", PACKAGE], capture_output=True, text=True, check=True).stdout
        self.assertIn("Template: x64;", summary)

    def test_its_start_menu_entry_and_its_refusal_are_in_bulgarian(self):
        [entry] = table(PACKAGE, "Shortcut")
        self.assertEqual((entry["Directory_"], entry["Name"], entry["Target"], entry["Icon_"]),
                         ("ProgramMenuFolder", f"Tarvelin|{NAME}", "[INSTALLDIR]Tarvelin.exe", "tarvelin.ico"))
        self.assertEqual([row["Description"] for row in table(PACKAGE, "LaunchCondition")],
                         ["Вече е инсталирана по-нова версия на Тарвелин."])


class InstalledFromThePackage(wine_test.UnderWine):
    """The window checks of the zip's program, on the copy the package
    installs, with what the installation itself leaves."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.installing = Installing(cls.wine)
        cls.code = cls.installing.msiexec("/i", PACKAGE, "/qn")
        cls.program = cls.installing.path(f"{INSTALLED}/Tarvelin.exe")

    def test_a_silent_install_puts_the_program_and_its_notices_in_program_files(self):
        self.assertEqual(self.code, 0)
        with zipfile.ZipFile(ZIP) as archive:
            zipped = {entry.filename.rstrip("/") for entry in archive.infolist()} - {"README.txt"}
            with open(self.program, "rb") as installed:
                self.assertEqual(installed.read(), archive.read("Tarvelin.exe"))
        root = self.installing.path(INSTALLED)
        on_disk = {os.path.relpath(os.path.join(folder, name), root)
                   for folder, folders, files in os.walk(root) for name in folders + files}
        self.assertEqual(on_disk, zipped)

    def test_one_start_menu_entry_leads_to_the_program_with_its_icon(self):
        [link] = self.installing.shortcuts()
        target, strings = shortcut(link)
        self.assertEqual(target, r"C:\Program Files\Tarvelin\Tarvelin.exe")
        self.assertEqual(strings["working folder"].rstrip("\\"), r"C:\Program Files\Tarvelin")
        icon = self.installing.path(strings["icon"].split(",")[0].replace("C:\\", "drive_c/").replace("\\", "/"))
        with open(icon, "rb") as shown, open(ICON, "rb") as built:
            self.assertEqual(shown.read(), built.read())

    def test_windows_lists_it_once_by_its_bulgarian_name_with_version_publisher_and_size(self):
        [entry] = self.installing.tarvelins()
        self.assertEqual({name: entry.get(name) for name in ("DisplayVersion", "Publisher", "NoModify", "NoRepair")},
                         {"DisplayVersion": "1.00", "Publisher": "www.tarvelin.example",
                          "NoModify": "dword:00000001", "NoRepair": "dword:00000001"})
        self.assertGreater(int(entry["Size"]), 10_000)

    def test_running_it_writes_nothing_under_program_files(self):
        root = self.installing.path(INSTALLED)
        before = sorted(os.walk(root))
        process, window = self.launch(self.program)
        self.desktop.keys("Tab", "End")
        self.assertShows(window, 100, [wine_test.LOADED, 99, 100])
        self.desktop.keys("alt+F4")
        self.assertEqual(process.wait(timeout=30), 0)
        self.assertEqual(sorted(os.walk(root)), before)


class UpgradedAndRemoved(unittest.TestCase):
    """A school's IT over the program's life, in one prefix: 1.00, then a
    newer package over it, the older one again, and removal."""

    def test_a_newer_package_replaces_the_older_an_older_is_refused_and_removal_leaves_nothing(self):
        wine = WinePrefix({key: value for key, value in os.environ.items() if key != "DISPLAY"})
        self.addCleanup(wine.close)
        installing = Installing(wine)
        with tempfile.TemporaryDirectory() as folder:
            newer = make_package("1.01", folder)
            self.assertNotEqual(properties(newer)["ProductCode"], properties(PACKAGE)["ProductCode"])
            self.assertEqual(installing.msiexec("/i", PACKAGE, "/qn"), 0)
            self.assertEqual(installing.msiexec("/i", newer, "/qn"), 0)
            self.assertEqual([entry["DisplayVersion"] for entry in installing.tarvelins()], ["1.01"])
            self.assertEqual(len(installing.shortcuts()), 1)
            self.assertEqual(installing.msiexec("/i", PACKAGE, "/qn"), REFUSED)
            self.assertEqual([entry["DisplayVersion"] for entry in installing.tarvelins()], ["1.01"])
            self.assertEqual(installing.msiexec("/x", newer, "/qn"), 0)
            codes = [properties(package)["ProductCode"] for package in (PACKAGE, newer)]
        self.assertEqual(installing.traces(codes), [])


class Signed(unittest.TestCase):
    def test_given_a_certificate_both_the_program_and_the_package_are_signed_with_it(self):
        with tempfile.TemporaryDirectory() as folder:
            cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                            "-days", "1", "-subj", "/CN=Tarvelin test", "-addext", "extendedKeyUsage=codeSigning"],
                           capture_output=True, check=True)
            zipped = os.path.join(folder, os.path.basename(ZIP))
            shutil.copy(ZIP, zipped)
            package = make_package("1.00", folder, zipped, TARVELIN_SIGNING_CERT=cert, TARVELIN_SIGNING_KEY=key)
            with zipfile.ZipFile(zipped) as archive:
                archive.extract("Tarvelin.exe", folder)
            for signed in (os.path.join(folder, "Tarvelin.exe"), package):
                with self.subTest(os.path.basename(signed)):
                    result = subprocess.run(["osslsigncode", "verify", "-CAfile", cert, "-in", signed],
                                            capture_output=True, text=True)
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
