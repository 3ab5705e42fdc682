#!/usr/bin/env python3
"""korvane-report --size run as a process: the selection block, the chosen
section's report exactly as its own single run prints it, --json, the book,
and every unusable option.

    python3 korvane_size_test.py PATH/TO/korvane-report [TestClass ...]
"""

import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

BINARY = None
RULES = ("--rules", "gb50017-2017")


def run(*args, stdin_text=None):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    p = subprocess.run([BINARY, *args], capture_output=True, env=env, timeout=60,
                       input=stdin_text.encode("utf-8") if stdin_text is not None else None)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def single(section_args, *member):
    """The report and status of the chosen section's own run."""
    _, out, _ = run(*RULES, *section_args, *member, "--json")
    doc = json.loads(out)
    return doc["report"], doc["status"]


class Choice(unittest.TestCase):
    def test_the_block_then_the_chosen_sections_own_report(self):
        member = ("--P", "3000", "--Lox", "7000", "--Loy", "3500")
        status, out, err = run(*RULES, "--size", "rolled-h", *member)
        self.assertEqual((status, err), (0, ""))
        lines = out.split("\n")
        self.assertEqual(lines[0], "截面选择：")
        self.assertEqual(lines[1], "截面族: rolled-h (热轧H型钢), GB/T 11263-2024 全部截面")
        chosen = lines[3]
        self.assertTrue(chosen.startswith("选用截面: H"), chosen)
        designation = chosen.split(": ")[1].split(",")[0]
        report, run_status = single(("--kind", "3", "--section", designation), *member)
        block_end = lines.index("") + 1
        self.assertEqual(lines[block_end:block_end + len(report)], report)
        self.assertEqual(lines[block_end + len(report)], run_status)

    def test_welded_and_tube_sections_are_named_by_their_dimensions(self):
        status, out, _ = run(*RULES, "--size", "welded-i", "--H-range", "300:700:100",
                             "--B-range", "200:500:100", "--thicknesses", "8,10,12,16,20")
        self.assertEqual(status, 0)
        chosen = out.split("\n")[3]
        name = chosen.split(": ")[1].split(",")[0]
        self.assertTrue(name.startswith("H"), name)
        H, B, tw, tf = name[1:].split("×")
        report, _ = single(("--kind", "0", "--B", B, "--H", H, "--tf", tf, "--tw", tw))
        # Named as the chosen section's report names it on its size line.
        self.assertEqual(report[3], "截面尺寸: " + name)
        self.assertIn(report[3], out.split("\n"))
        status, out, _ = run(*RULES, "--size", "rolled-tube", "--P", "800")
        self.assertEqual(status, 0)
        self.assertRegex(out.split("\n")[3], r"^选用截面: D\d+×\d+, ")

    def test_nothing_passes_exits_1_with_the_lowest_utilisation(self):
        status, out, err = run(*RULES, "--size", "rolled-h", "--P", "200000")
        self.assertEqual(status, 1)
        self.assertIn("选用截面: 无, 在给定范围内没有满足要求的截面", out)
        self.assertRegex(err, r"在给定范围内没有满足要求的截面: 截面族 rolled-h, 最低利用率 \d")
        status, out, _ = run(*RULES, "--size", "rolled-h", "--P", "200000", "--json")
        self.assertEqual(status, 1)
        self.assertIsNone(json.loads(out)["size"]["chosen"])


class Json(unittest.TestCase):
    def test_size_and_every_field_of_the_chosen_run(self):
        status, out, _ = run(*RULES, "--size", "rolled-h", "--max-h", "500", "--max-b",
                             "300", "--P", "2000", "--json")
        self.assertEqual(status, 0)
        doc = json.loads(out)
        size = doc["size"]
        self.assertEqual(size["family"], "rolled-h")
        self.assertGreater(size["candidates"], 0)
        self.assertLessEqual(size["checked"], size["candidates"])
        chosen = size["chosen"]
        for key in ("section", "h", "b", "t1", "t2", "r", "A", "mass", "governing",
                    "utilisation"):
            self.assertIn(key, chosen)
        self.assertLessEqual(chosen["h"], 500)
        self.assertLessEqual(chosen["b"], 300)
        self.assertLessEqual(chosen["utilisation"], 1)
        self.assertEqual(len(size["alternatives"]), 4)
        self.assertEqual(doc["section"], chosen["section"])
        self.assertTrue(doc["satisfied"])
        _, single_out, _ = run(*RULES, "--kind", "3", "--section", chosen["section"],
                               "--P", "2000", "--json")
        self.assertEqual({k: v for k, v in doc.items() if k != "size"}, json.loads(single_out))

    def test_plates_and_tubes_under_the_option_names(self):
        _, out, _ = run(*RULES, "--size", "welded-box", "--H-range", "300:600:100",
                        "--B-range", "300:600:100", "--json")
        chosen = json.loads(out)["size"]["chosen"]
        self.assertEqual(set(chosen) - {"section", "A", "mass", "governing", "utilisation"},
                         {"H", "B", "tf", "tw"})
        self.assertEqual(chosen["section"], "□%g×%g×%g×%g" % (chosen["H"], chosen["B"],
                                                             chosen["tw"], chosen["tf"]))
        _, out, _ = run(*RULES, "--size", "welded-tube", "--json")
        chosen = json.loads(out)["size"]["chosen"]
        self.assertEqual(set(chosen) - {"section", "A", "mass", "governing", "utilisation"},
                         {"H", "tf"})
        self.assertAlmostEqual(chosen["mass"], chosen["A"] * 7850e-6)


class BeamColumn(unittest.TestCase):
    MEMBER = ("--P", "3000", "--Mx1", "300", "--Mx2", "-100", "--My1", "40")

    def test_the_chosen_section_satisfies_every_check_of_the_beam_column(self):
        status, out, _ = run(*RULES, "--size", "rolled-h", *self.MEMBER, "--json")
        self.assertEqual(status, 0)
        doc = json.loads(out)
        ids = {c["id"] for c in doc["checks"]}
        self.assertTrue({"combined-strength", "stability-x", "stability-y"} <= ids)
        self.assertTrue(doc["satisfied"])
        _, single_out, _ = run(*RULES, "--kind", "3", "--section", doc["section"],
                               *self.MEMBER, "--json")
        self.assertEqual({k: v for k, v in doc.items() if k != "size"},
                         json.loads(single_out))
        # Lighter than no section that passes: the axial member's choice is
        # no heavier.
        _, axial, _ = run(*RULES, "--size", "rolled-h", "--P", "3000", "--json")
        self.assertLessEqual(json.loads(axial)["size"]["chosen"]["mass"],
                             doc["size"]["chosen"]["mass"])

    def test_a_welded_grid_skips_the_sections_beyond_s4(self):
        args = (*RULES, "--size", "welded-i", "--H-range", "300:900:100",
                "--B-range", "200:500:100", *self.MEMBER)
        status, out, _ = run(*args, "--json")
        self.assertEqual(status, 0)
        size = json.loads(out)["size"]
        # 7 × 4 × (19·20/2) candidates, tw ≤ tf; those beyond S4 are none.
        self.assertLess(size["candidates"], 7 * 4 * 190)
        self.assertTrue(json.loads(out)["satisfied"])

    def test_a_members_own_refusal_is_no_search(self):
        status, out, err = run(*RULES, "--size", "rolled-h", *self.MEMBER, "--btx=-1")
        self.assertEqual(status, 2)
        self.assertIn("btx", err)
        self.assertNotIn("选用截面", out)


class Book(unittest.TestCase):
    def test_the_book_of_the_chosen_section_holds_the_selection(self):
        with tempfile.TemporaryDirectory() as d:
            pdf = os.path.join(d, "s.pdf")
            status, _, _ = run(*RULES, "--size", "rolled-h", "--P", "2500", "--pdf", pdf)
            self.assertEqual(status, 0)
            text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True).stdout
            text = text.decode("utf-8")
            self.assertIn("截面选择", text)
            self.assertIn("选用截面", text)


class MemberList(unittest.TestCase):
    ROWS = ("id,kind,P,Lox,Loy,grade\n"
            "A,3,3000,6000,3000,Q235\n"
            "B,3,500000,6000,3000,Q235\n"
            "C,热轧H型钢,800,4000,4000,Q345\n")

    def sized(self, *extra):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "list.csv")
            with open(path, "w", encoding="utf-8") as f:
                f.write(self.ROWS)
            return run(*RULES, "--batch", path, "--size", "rolled-h", *extra)

    def test_every_row_sized_as_its_own_member(self):
        status, out, err = self.sized()
        self.assertEqual(status, 1)  # B: no section, which counts as not satisfied
        rows = list(csv.DictReader(io.StringIO(out.lstrip("\ufeff"))))
        self.assertEqual([r["status"] for r in rows], ["satisfied", "no section", "satisfied"])
        self.assertIn("在给定范围内没有满足要求的截面: 截面族 rolled-h", rows[1]["message"])
        self.assertIn("无满足截面 1", err)
        for row, member in ((rows[0], ("--P", "3000", "--Lox", "6000", "--Loy", "3000")),
                            (rows[2], ("--P", "800", "--Lox", "4000", "--Loy", "4000",
                                       "--grade", "Q345"))):
            _, one, _ = run(*RULES, "--size", "rolled-h", *member, "--json")
            chosen = json.loads(one)["size"]["chosen"]
            self.assertEqual(row["section"], chosen["section"])
            self.assertEqual(float(row["A"]), chosen["A"])
            self.assertEqual(float(row["mass"]), chosen["mass"])
            self.assertEqual(float(row["utilisation"]), chosen["utilisation"])

    def test_json_lines_carry_the_choice(self):
        with tempfile.TemporaryDirectory() as d:
            out_path = os.path.join(d, "t.jsonl")
            status, _, _ = self.sized("--out", out_path, "--quiet")
            with open(out_path, encoding="utf-8") as f:
                lines = [json.loads(line) for line in f]
        self.assertEqual(lines[0]["size"]["section"], lines[0]["section"])
        self.assertEqual(lines[1]["status"], "no section")
        self.assertNotIn("size", lines[1])

    def test_an_unsized_list_keeps_its_columns(self):
        _, out, _ = run(*RULES, "--batch", "-", stdin_text="id,kind\nA,0\n")
        self.assertNotIn("mass", out.split("\n")[0])


class Options(unittest.TestCase):
    def unusable(self, *args, says):
        status, out, err = run(*args)
        self.assertEqual((status, out), (64, ""), args)
        self.assertIn(says, err, args)

    def test_every_unusable_option_names_itself(self):
        self.unusable("--size", "rolled-h", says="--size belongs to the gb50017-2017 rules")
        self.unusable(*RULES, "--size", "hollow", says="--size")
        self.unusable(*RULES, "--size", "welded-i", "--H-range", "900:300:50",
                      says="--H-range 900:300:50: LO must not be above HI")
        self.unusable(*RULES, "--size", "welded-i", "--B-range", "300:900:0",
                      says="--B-range 300:900:0: STEP must be above 0")
        self.unusable(*RULES, "--size", "welded-tube", "--thicknesses", "",
                      says="--thicknesses")
        self.unusable(*RULES, "--size", "welded-tube", "--thicknesses", "8,0",
                      says="--thicknesses 8,0")
        self.unusable(*RULES, "--size", "welded-tube", "--B-range", "200:300:50",
                      says="--B-range does not apply to --size welded-tube")
        self.unusable(*RULES, "--size", "welded-i", "--max-h", "500",
                      says="--max-h does not apply to --size welded-i")
        self.unusable(*RULES, "--size", "rolled-h", "--thicknesses", "8",
                      says="--thicknesses does not apply to --size rolled-h")
        self.unusable(*RULES, "--size", "rolled-h", "--kind", "0",
                      says="--size rolled-h sizes --kind 3 (热轧H型钢), not --kind 0")
        self.unusable(*RULES, "--size", "welded-i", "--H", "500",
                      says="--H cannot be given with --size")
        self.unusable(*RULES, "--size", "welded-i", "--H-range", "100:100000:1",
                      "--B-range", "100:10000:1",
                      says="the grid of --size welded-i has %d candidates, more than "
                           "10000000" % (99901 * 9901 * (19 * 20 // 2)))
        self.unusable(*RULES, "--max-h", "500", says="--max-h 须与 --size 一起使用")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
