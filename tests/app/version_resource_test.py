"""The Windows program's resources, read back: icon group 1 with icon 30001,
and the version block. From the resource script compiled with MinGW's
windres, or, with TARVELIN_EXE set, from the built program with wrestool."""

import os
import re
import struct
import subprocess
import tempfile
import unittest

SCRIPT = os.environ.get("TARVELIN_RC")
PROGRAM = os.environ.get("TARVELIN_EXE")
ICON_DIR = os.environ["TARVELIN_ICON_DIR"]
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


def align(offset):
    return (offset + 3) & ~3


def read_id(data, offset):
    """A resource type or name: 0xFFFF and a number, or a UTF-16 string."""
    if struct.unpack_from("<H", data, offset)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, offset + 2)[0], offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def resources(data):
    """(type, name, language, bytes) for each resource of a .res file."""
    found, offset = [], 0
    while offset < len(data):
        size, header = struct.unpack_from("<II", data, offset)
        kind, at = read_id(data, offset + 8)
        name, at = read_id(data, at)
        at = align(at)
        language = struct.unpack_from("<H", data, at + 6)[0]
        body = data[offset + header:offset + header + size]
        if size:
            found.append((kind, name, language, body))
        offset = align(offset + header + size)
    return found


def version_node(data, offset=0):
    """One node of a version block: (key, value, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    at = align(key_end + 2)
    size = value_length * 2 if kind == 1 else value_length
    value = data[at:at + size]
    at = align(at + size)
    children = []
    while at < end:
        child = version_node(data, at)
        children.append(child[:3])
        at = align(child[3])
    return key, value, children, end


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def compiled_script_resources():
    with tempfile.TemporaryDirectory() as work:
        compiled = os.path.join(work, "tarvelin.res")
        subprocess.run(["x86_64-w64-mingw32-windres", "--preprocessor=gcc", "--preprocessor-arg=-E",
                        "--preprocessor-arg=-xc", "--preprocessor-arg=-DRC_INVOKED",
                        "-i", SCRIPT, "-O", "res", "-o", compiled], check=True)
        with open(compiled, "rb") as res:
            return resources(res.read())


def program_resources():
    """As wrestool lists and extracts them from the program file."""
    listing = subprocess.run(["wrestool", "--list", PROGRAM], check=True, capture_output=True, text=True).stdout
    found = []
    for kind, name, language in re.findall(r"--type=(\d+) --name=(\S+) --language=(\d+)", listing):
        body = subprocess.run(["wrestool", "--extract", "--raw", f"--type={kind}", f"--name={name}",
                               f"--language={language}", PROGRAM], check=True, capture_output=True).stdout
        found.append((int(kind), int(name) if name.isdigit() else name, int(language), body))
    return found


class VersionResource(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.resources = program_resources() if PROGRAM else compiled_script_resources()

    def find(self, kind, name):
        matches = [r for r in self.resources if r[0] == kind and r[1] == name]
        self.assertEqual(len(matches), 1, f"resource {kind}/{name}")
        return matches[0]

    def test_icon_group_1_holds_the_one_image_as_icon_30001(self):
        _, _, _, group = self.find(RT_GROUP_ICON, 1)
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind, count), (0, 1, 1))
        width, height, colours, _, planes, bits, size, image_id = struct.unpack_from("<BBBBHHIH", group, 6)
        self.assertEqual((width, height, colours, planes, bits, image_id), (32, 32, 0, 1, 8, 30001))
        _, _, _, image = self.find(RT_ICON, 30001)
        self.assertEqual(len(image), size)
        # A 32 x 32 image of 8 bits a pixel, its 256-colour palette, then the
        # colour rows and the AND mask's (twice the height, as icons count it).
        header, width, height, planes, bits = struct.unpack_from("<IiiHH", image)
        self.assertEqual((header, width, height, planes, bits), (40, 32, 64, 1, 8))
        self.assertEqual(size, 40 + 256 * 4 + 32 * 32 + 32 * 4)
        with open(os.path.join(ICON_DIR, "tarvelin_icon.bmp"), "rb") as built:
            self.assertEqual(image, built.read())

    def test_version_block_carries_its_fixed_fields_under_english_us(self):
        _, _, language, block = self.find(RT_VERSION, 1)
        self.assertEqual(language, 0x0409)
        key, fixed, _ = version_node(block)[:3]
        self.assertEqual(key, "VS_VERSION_INFO")
        (signature, _, file_ms, file_ls, product_ms, product_ls, mask, flags, system, file_type,
         subtype) = struct.unpack_from("<11I", fixed)
        self.assertEqual(signature, 0xFEEF04BD)
        self.assertEqual((file_ms, file_ls), (0x00010000, 0))
        self.assertEqual((product_ms, product_ls), (0x00010000, 0))
        self.assertEqual(flags & mask, 0)
        self.assertEqual((system, file_type, subtype), (0x4, 0x1, 0))

    def test_one_string_table_holds_the_eight_keys_in_order(self):
        _, _, children = version_node(self.find(RT_VERSION, 1)[3])[:3]
        files = {key: nodes for key, _, nodes in children}
        tables = files["StringFileInfo"]
        self.assertEqual([key for key, _, _ in tables], ["040904B0"])
        strings = [(key, text(value)) for key, value, _ in tables[0][2]]
        site = "www.tarvelin.example"
        self.assertEqual(strings, [
            ("CompanyName", site), ("LegalCopyright", site), ("LegalTrademarks", site),
            ("ProductName", "Tarvelin"), ("FileVersion", "1.00"), ("ProductVersion", "1.00"),
            ("InternalName", "Tarvelin"), ("OriginalFilename", "Tarvelin.exe"),
        ])
        (translation,) = [value for key, value, _ in files["VarFileInfo"] if key == "Translation"]
        self.assertEqual(struct.unpack("<HH", translation), (0x0409, 0x04B0))


if __name__ == "__main__":
    unittest.main()
