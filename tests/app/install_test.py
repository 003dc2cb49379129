"""What `cmake --install` and the Debian package put where the freedesktop
rules and Debian expect them."""

import glob
import re
import os
import subprocess
import sys
import tempfile
import unittest

BUILD = os.environ["TARVELIN_BUILD"]
APP_ID = "example.tarvelin.Tarvelin"
FILES = [
    "bin/tarvelin",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    f"share/icons/hicolor/32x32/apps/{APP_ID}.png",
    "share/man/man1/tarvelin.1.gz",
    "share/man/bg/man1/tarvelin.1.gz",
    "share/doc/tarvelin/copyright",
    "share/doc/tarvelin/changelog.gz",
]


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def run_paths(binary):
    """The RPATH and RUNPATH entries of an ELF file; an empty one means the
    current folder to the loader."""
    entries = re.findall(r"\((?:RPATH|RUNPATH)\).*\[(.*)\]", run("readelf", "-d", binary))
    return [path for entry in entries for path in entry.split(":")]


class Install(unittest.TestCase):
    def test_install_puts_each_file_in_its_freedesktop_place_and_the_metadata_validates(self):
        with tempfile.TemporaryDirectory() as prefix:
            run("cmake", "--install", BUILD, "--prefix", prefix)
            for path in FILES:
                self.assertTrue(os.path.isfile(os.path.join(prefix, path)), path)
            self.assertTrue(os.access(os.path.join(prefix, "bin/tarvelin"), os.X_OK))
            self.assertEqual(run_paths(os.path.join(prefix, "bin/tarvelin")), [])
            run("desktop-file-validate", os.path.join(prefix, FILES[1]))
            run("appstreamcli", "validate", "--no-net", os.path.join(prefix, FILES[2]))


class RunPaths(unittest.TestCase):
    def test_the_built_program_looks_for_libraries_in_absolute_folders_only(self):
        for path in run_paths(os.path.join(BUILD, "app/tarvelin")):
            self.assertTrue(os.path.isabs(path), repr(path))

    def test_a_library_planted_in_the_current_folder_is_never_tried(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("libgcc_s.so.1", "libQt6Core.so.6"):
                with open(os.path.join(folder, name), "w") as planted:
                    planted.write("not a library")
            # With no display the program ends at once, its libraries loaded.
            env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
            result = subprocess.run([os.path.join(BUILD, "app/tarvelin")], cwd=folder, capture_output=True,
                                    text=True, env=dict(env, LD_DEBUG="libs", QT_QPA_PLATFORM="xcb"))
            tried = re.findall(r"trying file=(\S+)", result.stderr)
            self.assertTrue(tried, "the loader's log")
            self.assertEqual([path for path in tried if not path.startswith("/") or path.startswith(folder)], [])
            self.assertEqual(result.returncode, 1)


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        run("cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", cls.work.name)
        (cls.package,) = glob.glob(os.path.join(cls.work.name, "*.deb"))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def field(self, name):
        return run("dpkg-deb", "--field", self.package, name).strip()

    def test_package_depends_on_this_releases_packages_for_qt_and_the_font_and_suggests_the_wayland_plugin(self):
        self.assertEqual(self.field("Package"), "tarvelin")
        # Debian's form of 1.0.0.0.
        self.assertEqual(self.field("Version"), "1.0")
        depends = {entry.split()[0] for entry in self.field("Depends").split(", ")}
        # Debian 13 renamed the libraries for 64-bit time.
        for needed in ["libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6", "libstdc++6"]:
            self.assertTrue({needed, needed + "t64"} & depends, needed)
        # The X11 platform plugin is libqt6gui6's; the Wayland one is left to the user.
        self.assertNotIn("qt6-qpa-plugins", depends)
        self.assertEqual(self.field("Suggests"), "qt6-wayland")
        # Whichever package holds the serif font the program draws with here.
        font = run("fc-match", "--format=%{file}", "Liberation Serif")
        (owner,) = {line.split(":")[0] for line in run("dpkg-query", "--search", font).splitlines()}
        self.assertIn(owner, depends)
        self.assertIn("Depends", run("dpkg-deb", "--info", self.package))

    def test_lintian_finds_no_error_or_warning_in_the_package(self):
        result = subprocess.run(["lintian", "--pedantic", "--info", "--display-experimental", self.package],
                                capture_output=True, text=True)
        tags = re.findall(r"^([EWIPXO]): tarvelin[^:]*: (.*)$", result.stdout, re.MULTILINE)
        for level, tag in tags:
            print(f"lintian: {level}: {tag}", file=sys.stderr)
        self.assertEqual([f"{level}: {tag}" for level, tag in tags if level in "EW"], [])
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_package_installs_the_program_into_the_application_menu(self):
        contents = run("dpkg-deb", "--contents", self.package)
        for path in FILES:
            self.assertIn(f"./usr/{path}", contents)


if __name__ == "__main__":
    unittest.main()
