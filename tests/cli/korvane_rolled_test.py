#!/usr/bin/env python3
"""korvane-report with the rolled kinds of gb50017-2017, run as a process:
the options of a catalogue section, its refusals, --json, --list-sections
and the member list's section column.

    python3 korvane_rolled_test.py PATH/TO/korvane-report [TestClass ...]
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
CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                         "engine", "sections", "data", "gbt11263-2024-h.csv")


def run(*args, stdin=None):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    p = subprocess.run([BINARY, *args], capture_output=True, env=env, timeout=60,
                       input=stdin.encode("utf-8") if stdin is not None else None)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def catalogue():
    with open(CATALOGUE, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


class Options(unittest.TestCase):
    def test_a_section_by_every_spelling_gives_one_report(self):
        reports = set()
        for name in ("H400×400×13×21", "400x400x13x21", "h400 X 400 * 13 x 21"):
            status, out, err = run(*RULES, "--kind", "3", "--section", name, "--P", "3000")
            self.assertEqual((status, err), (0, ""), name)
            reports.add(out)
        self.assertEqual(len(reports), 1)
        lines = reports.pop().split("\n")
        self.assertIn("截面类型: 热轧H型钢", lines)
        self.assertIn("截面型号: H400×400×13×21 (GB/T 11263-2024)", lines)

    def test_the_kind_by_its_text(self):
        status, out, _ = run(*RULES, "--kind", "热轧无缝钢管", "--H", "219", "--tf", "8",
                             "--P", "500")
        self.assertEqual(status, 0)
        self.assertIn("截面分类: x 轴 a 类, y 轴 a 类 (表 7.2.1-1, t < 40 mm)", out.split("\n"))

    def test_plate_options_are_no_inputs_of_a_catalogue_section(self):
        for option in ("--H=400", "--B=400", "--tw=13", "--tf=21", "--edge=1"):
            status, out, err = run(*RULES, "--kind", "3", "--section", "H400×400×13×21",
                                   option)
            self.assertEqual((status, out), (64, ""), option)
            self.assertIn(option.split("=")[0] + " is not an input of 热轧H型钢 (--kind 3)",
                          err)

    def test_a_section_is_no_input_of_a_welded_kind(self):
        status, out, err = run(*RULES, "--kind", "0", "--section", "H400×400×13×21")
        self.assertEqual((status, out), (64, ""))
        self.assertIn("--section is not an input of 焊接工字钢 (--kind 0)", err)

    def test_the_classic_rules_have_no_rolled_kinds(self):
        for kind in ("3", "4", "热轧H型钢"):
            status, out, err = run("--kind", kind)
            self.assertEqual((status, out), (64, ""), kind)
            self.assertIn("is not a section kind of classic", err)
        status, _, err = run("--kind", "5")
        self.assertEqual(status, 64)


class Refusals(unittest.TestCase):
    def refused(self, name):
        status, out, err = run(*RULES, "--kind", "3", "--section", name)
        self.assertEqual(status, 2, name)
        self.assertEqual(out, "", name)  # a refused member writes no report
        return err

    def test_a_2017_name_of_several_sections_lists_them(self):
        err = self.refused("HW400×400")
        named = [r["designation"] for r in catalogue() if r["alias_2017"] == "HW400×400"]
        self.assertIn("HW400×400 (GB/T 11263-2017 的名称) 对应 %d 个截面, 请选其一: %s"
                      % (len(named), "、".join(named)), err)

    def test_an_unknown_designation_suggests_the_nearest(self):
        err = self.refused("H400×400×13×20")
        self.assertIn("GB/T 11263-2024 中没有截面 H400×400×13×20; 相近的截面: H400×400×13×21、",
                      err)

    def test_no_designation(self):
        self.assertIn("section 必须给出 GB/T 11263-2024 的截面型号", self.refused(""))


class Json(unittest.TestCase):
    def test_a_catalogue_section_names_itself_and_its_dimensions(self):
        status, out, _ = run(*RULES, "--kind", "3", "--section", "HN600x200x11x17",
                             "--json")
        self.assertEqual(status, 2)  # a 2017 name of three sections
        doc = json.loads(out)
        self.assertEqual(doc["error"]["kind"], "InvalidMember")
        self.assertNotIn("section", doc)

        status, out, _ = run(*RULES, "--kind", "3", "--section", "H600×200×11×17",
                             "--json", "--P", "1000")
        doc = json.loads(out)
        self.assertEqual(doc["section"], "H600×200×11×17")
        values = doc["values"]
        for name, want in (("h", 600), ("b", 200), ("t1", 11), ("t2", 17), ("r", 13),
                           ("A", 13170), ("x_class", "a"), ("y_class", "b")):
            self.assertEqual(values[name], want, name)

    def test_a_tube_has_no_designation(self):
        _, out, _ = run(*RULES, "--kind", "4", "--H", "219", "--tf", "8", "--json")
        self.assertNotIn("section", json.loads(out))


class ListSections(unittest.TestCase):
    def test_the_whole_catalogue_as_printed(self):
        status, out, err = run("--list-sections")
        self.assertEqual((status, err), (0, ""))
        rows = list(csv.DictReader(io.StringIO(out)))
        file = catalogue()
        self.assertEqual(len(rows), len(file))
        for got, want in zip(rows, file):
            self.assertEqual(got["designation"], want["designation"])
            for column in ("alias_2017", "h", "b", "t1", "t2", "r", "A", "mass"):
                self.assertEqual(got[column], want[column])
        self.assertEqual(rows[0]["A"], "7.620")  # the printed digits

    def test_filtered_by_a_text(self):
        for text, keep in (("HN", lambda r: r["alias_2017"].startswith("HN")),
                           ("400x400", lambda r: "400×400" in r["designation"] + r["alias_2017"])):
            _, out, _ = run("--list-sections", text)
            got = [r["designation"] for r in csv.DictReader(io.StringIO(out))]
            self.assertEqual(got, [r["designation"] for r in catalogue() if keep(r)], text)
            self.assertTrue(got)


class MemberList(unittest.TestCase):
    def test_a_refused_name_is_refused_in_its_row_only(self):
        rows = ("id,kind,section,P,H,tf\n"
                "A,3,H400x400x13x21,3000,,\n"
                "B,3,HW400x400,3000,,\n"
                "C,4,,300,219,8\n"
                "D,热轧H型钢,HM150×100,100,,\n")
        status, out, _ = run(*RULES, "--batch", "-", "--quiet", stdin=rows)
        table = list(csv.DictReader(io.StringIO(out.lstrip("\ufeff"))))
        self.assertEqual([r["status"] for r in table],
                         ["satisfied", "refused", "satisfied", "satisfied"])
        self.assertIn("对应 9 个截面", table[1]["message"])
        self.assertEqual(status, 2)

    def test_an_unknown_column_is_still_an_error_before_anything_runs(self):
        # section under classic names the rule set that reads it.
        for rules, header, says in ((RULES, "id,kind,sections\n", "未知的列名"),
                                    ((), "id,kind,section\n",
                                     '列 "section" 只用于 gb50017-2017 规则')):
            status, out, err = run(*rules, "--batch", "-", "--quiet",
                                   stdin=header + "A,0,x\n")
            self.assertEqual((status, out), (64, ""), header)
            self.assertIn(says, err)

    def test_the_classic_kinds_column_keeps_its_texts(self):
        status, out, _ = run("--batch", "-", "--quiet", stdin="id,kind\nA,3\n")
        table = list(csv.DictReader(io.StringIO(out.lstrip("\ufeff"))))
        self.assertIn("应为 0、1、2 或 焊接工字钢、焊接箱形、焊接圆管", table[0]["message"])
        _, out, _ = run(*RULES, "--batch", "-", "--quiet", stdin="id,kind\nA,5\n")
        table = list(csv.DictReader(io.StringIO(out.lstrip("\ufeff"))))
        self.assertIn("应为 0、1、2、3、4 或 焊接工字钢、焊接箱形、焊接圆管、热轧H型钢、热轧无缝钢管",
                      table[0]["message"])


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
