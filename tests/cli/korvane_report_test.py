#!/usr/bin/env python3
"""korvane-report run as a process: its output, its JSON and its exit status.

    python3 korvane_report_test.py PATH/TO/korvane-report [TestClass.test_name ...]

The expected reports and record values come from the engine's hand-worked
oracle, tests/engine/expected_reports.py (exact rational arithmetic).
"""

import json
import os
import struct
import subprocess
import sys
import unittest
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(HERE, "..", "engine"))
import expected_reports as oracle  # noqa: E402

BINARY = None

RECORD_FIELDS = ["B", "H", "tf", "tw", "P", "Lox", "Loy", "fy", "fa", "as", "A", "An",
                 "Ix", "Iy", "ix", "iy", "λx", "λy", "t", "x_Type", "y_Type", "φx", "φy",
                 "φmin", "f_stress", "f_bulkling", "member_id", "kind", "edge"]
TEXT_FIELDS = {"x_Type", "y_Type", "member_id"}
INTEGER_FIELDS = {"kind", "edge"}


def run(*args, locale="C.UTF-8"):
    env = dict(os.environ, LC_ALL=locale)
    p = subprocess.run([BINARY, *args], capture_output=True, env=env, timeout=30)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def as_single(text):
    """The 32-bit float that a JSON number text reads back to."""
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


class Defaults(unittest.TestCase):
    def test_prints_the_report_of_the_defaults(self):
        status, out, err = run()
        lines, _, _, _ = oracle.run()
        self.assertEqual(out.split("\n"), lines + [""])
        self.assertEqual(err, "")
        self.assertEqual(status, 1)  # the web fails its local check

    def test_every_check_satisfied_exits_0(self):
        status, out, _ = run("--kind", "2")
        self.assertEqual(out.split("\n")[:-1], oracle.run(kind=2)[0])
        self.assertEqual(status, 0)

    def test_a_failing_strength_check_exits_1(self):
        status, out, _ = run("--kind=2", "--fa", "150")
        self.assertIn("应力验算: σ= N/An = 153 MPa > fa, 不满足要求★★★★★", out.split("\n"))
        self.assertEqual(status, 1)

    def test_texts_are_passed_as_typed(self):
        _, out, _ = run("--id", " L1 柱 ", "--H", " 540 ")
        self.assertEqual(out.split("\n")[0], "构件编号:  L1 柱 ")
        _, out, _ = run("--id=", "--fy=235")
        self.assertEqual(out.split("\n")[0], "构件编号: ")


class Json(unittest.TestCase):
    def check_record(self, record, expected):
        self.assertEqual(list(record), RECORD_FIELDS)
        for name in RECORD_FIELDS:
            got = record[name]
            want = expected.get(name)
            if name in TEXT_FIELDS:
                self.assertEqual(got, want if want is not None else "", name)
            elif name in INTEGER_FIELDS:
                self.assertEqual(got, want, name)
            else:
                want = Fraction(0) if want is None else want
                self.assertEqual(Fraction(as_single(got)), want, name)

    def test_defaults_as_json(self):
        status, out, err = run("--json")
        lines, text, record, _ = oracle.run()
        self.assertEqual(out.count("\n"), 1)
        doc = json.loads(out)
        self.assertEqual(list(doc), ["report", "status", "error", "record", "rules",
                                     "checks", "satisfied"])
        self.assertEqual(doc["report"], lines)
        self.assertEqual(doc["status"], "f_stress=200 MPa, f_bulkling=192 MPa")
        self.assertEqual(doc["status"], text)
        self.assertIsNone(doc["error"])
        self.check_record(doc["record"], record)
        self.assertEqual(doc["rules"], "classic")
        self.assertEqual([(c["id"], c["clause"], c["satisfied"]) for c in doc["checks"]],
                         [("strength", None, True), ("stability", None, True),
                          ("flange", None, True), ("web", None, False)])
        stability = doc["checks"][1]
        self.assertEqual((stability["value"], stability["limit"]), (191.60388, 205))
        self.assertFalse(doc["satisfied"])
        self.assertEqual(status, 1)

    def test_numbers_are_the_shortest_that_read_back(self):
        _, out, _ = run("--json")
        raw = out.split('"record":')[1]
        self.assertIn('"as":0.9,', raw)
        self.assertIn('"λx":28.997671,', raw)
        self.assertIn('"f_bulkling":191.60388,', raw)

    def test_a_fault_in_a_stage_keeps_what_was_stored(self):
        status, out, err = run("--json", "--tf", "0")
        doc = json.loads(out)
        lines, _, record, message = oracle.run(tf="0")
        self.assertEqual(doc["report"], lines)
        self.assertEqual(doc["status"], "")
        self.assertEqual(doc["error"], {"kind": "EZeroDivide",
                                        "message": "Floating point division by zero",
                                        "box": "Floating point division by zero."})
        self.check_record(doc["record"], record)  # t stored, A and the rest zero
        self.assertEqual(err, "Floating point division by zero.\n")
        self.assertEqual(status, 2)

    def test_a_rejected_text_leaves_the_later_fields_zero(self):
        status, out, err = run("--json", "--fa=")
        doc = json.loads(out)
        self.assertEqual(doc["report"], [])
        self.assertEqual(doc["error"]["kind"], "EConvertError")
        self.assertEqual(doc["error"]["box"], "'' is not a valid floating point value.")
        self.assertEqual(doc["record"]["fy"], 235)
        self.assertEqual(doc["record"]["fa"], 0)
        self.assertEqual(doc["record"]["as"], 0)
        self.assertEqual(doc["record"]["member_id"], "L1")
        self.assertEqual(err, "'' is not a valid floating point value.\n")
        self.assertEqual(status, 2)

    def test_bytes_that_are_not_utf8_keep_the_json_valid(self):
        p = subprocess.run([BINARY, "--json", b"--id=\xff\xfeL1"], capture_output=True,
                           env=dict(os.environ, LC_ALL="C.UTF-8"), timeout=30)
        doc = json.loads(p.stdout.decode("utf-8"))
        self.assertEqual(doc["record"]["member_id"], "\ufffd\ufffdL1")


class Errors(unittest.TestCase):
    def test_a_failed_run_prints_what_it_wrote_and_the_box_text(self):
        status, out, err = run("--fy=-235")
        self.assertEqual(out.split("\n")[:-1], oracle.run(fy="-235")[0])
        self.assertEqual(err, "Invalid floating point operation.\n")
        self.assertEqual(status, 2)
        status, out, err = run("--H", "1e39")
        self.assertEqual((status, out, err), (2, "", "Floating point overflow.\n"))


class Separator(unittest.TestCase):
    def test_a_comma_separator(self):
        status, out, _ = run("--decimal-separator", ",", "--as", "0,9", "--fa=204,5")
        self.assertEqual(out.split("\n")[:-1],
                         oracle.run(sep=",", as_="0,9", fa="204,5")[0])
        self.assertEqual(status, 1)
        status, _, err = run("--decimal-separator=,", "--as", "0.9")
        self.assertEqual((status, err), (2, "'0.9' is not a valid floating point value.\n"))

    def test_the_default_is_the_locales(self):
        available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
        if not any(n.lower() in ("de_de.utf8", "de_de.utf-8") for n in available.split()):
            self.skipTest("de_DE.UTF-8 is not generated (scripts/setup makes it)")
        status, out, _ = run("--as", "0,9", locale="de_DE.UTF-8")
        self.assertEqual(out.split("\n")[7], "毛截面率: as = 0,900")
        status, out, _ = run("--json", "--as", "0,9", locale="de_DE.UTF-8")
        self.assertEqual(json.loads(out)["record"]["as"], 0.9)  # JSON keeps "."


class Options(unittest.TestCase):
    def test_unusable_options_exit_64_with_a_usage_hint(self):
        for args in (["--kind", "3"], ["--kind", "01"], ["--edge", "2"], ["--bogus"],
                     ["--H"], ["extra"], ["--decimal-separator", "ab"],
                     ["--decimal-separator", "5"], ["--fy", "1", "--fy", "2"]):
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual(status, 64)
                self.assertEqual(out, "")
                self.assertIn("Run with --help for more information.", err)

    def test_help_explains_every_option(self):
        status, out, err = run("--help")
        self.assertEqual(status, 0)
        for option in ("--id", "--kind", "--H", "--B", "--tw", "--tf", "--fy", "--fa",
                       "--P", "--Lox", "--Loy", "--as", "--edge", "--decimal-separator",
                       "--json"):
            self.assertIn(option + " ", out)
        for unit in ("mm", "MPa", "kN"):
            self.assertIn(unit, out)


class Rules2017(unittest.TestCase):
    """--rules gb50017-2017: the worked member, a refusal and the options."""

    def test_the_worked_member_is_satisfied(self):
        status, out, err = run("--rules", "gb50017-2017")
        lines = out.split("\n")
        self.assertIn("强度设计值: f = 205 MPa, fy = 225 MPa, fu = 370 MPa "
                      "(表 4.4.1: Q235, t = 20 mm)", lines)
        self.assertIn("[7.2.1] 整体稳定: N/(φAf) = 0.935 ≤ 1.0, 比值 0.935", lines)
        self.assertIn("腹板高厚比超过限值, 由有效截面验算 (7.3.3)", lines)
        self.assertEqual(lines[-2], "验算结论: 构件满足要求")
        self.assertEqual((status, err), (0, ""))

    def test_the_worked_member_as_json(self):
        status, out, _ = run("--rules=gb50017-2017", "--json")
        doc = json.loads(out)
        self.assertEqual(list(doc), ["report", "status", "error", "rules", "checks",
                                     "satisfied", "values"])
        self.assertEqual(doc["rules"], "gb50017-2017")
        self.assertIsNone(doc["error"])
        self.assertTrue(doc["satisfied"])
        self.assertEqual(doc["status"], "控制验算: 有效截面强度 (7.3.3-1) 0.999, 满足要求")
        self.assertEqual([(c["id"], c["clause"], c["satisfied"]) for c in doc["checks"]],
                         [("strength-gross", "7.1.1-1", True),
                          ("strength-net", "7.1.1-2", True),
                          ("stability", "7.2.1", True), ("slenderness", "7.4.6", True),
                          ("flange", "7.3.1", True), ("web", "7.3.1", False),
                          ("effective-strength", "7.3.3-1", True),
                          ("effective-stability", "7.3.3-2", True)])
        values = doc["values"]
        self.assertEqual(list(values), ["A", "An", "Ix", "Iy", "ix", "iy", "λx", "λy", "t",
                                        "grade", "grade_row", "εk", "f", "fy", "fu",
                                        "x_class", "y_class", "φx", "φy", "φmin", "α",
                                        "Ae", "ρ_web"])
        self.assertEqual((values["grade"], values["grade_row"]), ("Q235", "Q235"))
        self.assertEqual((values["A"], values["An"], values["f"]), (25000, 22500, 205))
        self.assertEqual((values["x_class"], values["y_class"]), ("b", "b"))
        self.assertAlmostEqual(values["ρ_web"], 0.884, delta=0.0005)
        self.assertAlmostEqual(values["Ae"], 24420, delta=1)
        # Full double precision, not the report's rounding.
        self.assertAlmostEqual(values["Ix"], 540 ** 3 * 500 / 12 - 490 * 500 ** 3 / 12,
                               delta=1e-3)
        self.assertEqual(status, 0)

    def test_grade_and_kind_reach_the_rules(self):
        status, out, _ = run("--rules", "gb50017-2017", "--grade", "q345", "--kind", "2",
                             "--H", "600", "--tf", "8", "--P", "1000", "--json")
        doc = json.loads(out)
        self.assertEqual((doc["values"]["f"], doc["values"]["fu"]), (305, 470))
        wall = [c for c in doc["checks"] if c["id"] == "tube-wall"][0]
        self.assertEqual(wall["value"], 75)
        self.assertFalse(wall["satisfied"])
        self.assertEqual(status, 1)

    def test_grades_as_engineers_write_them(self):
        """The JSON carries the grade as typed and the row it was read as."""
        q355_status, q355_out, _ = run("--rules", "gb50017-2017", "--grade", "Q355", "--json")
        q355 = json.loads(q355_out)
        for grade, typed in (("Q355B", "Q355B"), (" q355c ", "q355c"),
                             ("Q355ND", "Q355ND"), ("Q355MC", "Q355MC")):
            with self.subTest(grade=grade):
                status, out, _ = run("--rules", "gb50017-2017", "--grade", grade, "--json")
                doc = json.loads(out)
                self.assertEqual((doc["values"]["grade"], doc["values"]["grade_row"]),
                                 (typed, "Q355"))
                self.assertEqual(doc["checks"], q355["checks"])
                self.assertIn(f"钢材牌号: {typed}, 按 Q355 取值, εk = sqrt(235/355) = 0.814",
                              doc["report"])
                self.assertIn("强度设计值: f = 295 MPa, fy = 345 MPa, fu = 470 MPa "
                              "(GB 55006-2021 条文说明: Q355, t = 20 mm)", doc["report"])
                self.assertEqual(status, q355_status)
        for grade in ("Q345GJ", "Q355NH", "Q355X", "Q350"):
            with self.subTest(grade=grade):
                status, out, err = run("--rules", "gb50017-2017", "--grade", grade,
                                       "--json")
                error = json.loads(out)["error"]
                self.assertEqual((error["kind"], error["field"]), ("InvalidMember", "grade"))
                self.assertIn("Q235、Q345、Q355、Q390、Q420、Q460", error["message"])
                self.assertEqual(status, 2)

    def test_a_refused_member_exits_2_with_the_input_named(self):
        status, out, err = run("--rules", "gb50017-2017", "--as", "1.2", "--json")
        doc = json.loads(out)
        self.assertEqual(doc["error"]["kind"], "InvalidMember")
        self.assertEqual(doc["error"]["field"], "as")
        self.assertEqual(doc["error"]["message"], "as 必须在 (0, 1] 之内")
        self.assertEqual((doc["report"], doc["checks"], doc["status"]), ([], [], ""))
        self.assertEqual(err, "as 必须在 (0, 1] 之内.\n")  # the box text
        self.assertEqual(status, 2)
        status, out, err = run("--rules", "gb50017-2017", "--grade", "Q999")
        self.assertEqual((status, out), (2, ""))
        self.assertIn("Q999", err)

    def test_a_text_that_is_no_number_fails_naming_its_input(self):
        status, out, err = run("--rules", "gb50017-2017", "--H", "nan")
        self.assertEqual((status, out, err), (2, "", "截面高度 H: 'nan' 不是数字.\n"))
        status, out, err = run("--rules", "gb50017-2017", "--P", "1e40")
        self.assertEqual((status, out, err), (2, "", "轴力 P: '1e40' 超出数值范围.\n"))

    def test_an_option_the_rule_set_does_not_read_is_unusable(self):
        for rules, args, says in (
                ("gb50017-2017", ["--fy", "235"], "--fy 只用于 classic 规则"),
                ("gb50017-2017", ["--fa=205"], "--fa 只用于 classic 规则"),
                ("classic", ["--grade", "Q345"], "--grade 只用于 gb50017-2017 规则"),
                ("classic", ["--Mx1=0"], "--Mx1 只用于 gb50017-2017 规则"),
                ("classic", ["--bty", "1.0"], "--bty 只用于 gb50017-2017 规则"),
                ("classic", ["--section=H400×400×13×21"],
                 "--section 只用于 gb50017-2017 规则")):
            with self.subTest(args=args):
                status, out, err = run("--rules", rules, *args)
                self.assertEqual((status, out), (64, ""))
                self.assertEqual(err, "korvane-report: " + says +
                                 "\nRun with --help for more information.\n")

    def test_classic_stays_the_default(self):
        self.assertEqual(run(), run("--rules", "classic"))


class BeamColumn(unittest.TestCase):
    RULES = ("--rules", "gb50017-2017")

    def json_run(self, *args):
        status, out, err = run(*self.RULES, "--json", *args)
        return status, json.loads(out), err

    def test_its_checks_decide_and_its_values_are_named(self):
        status, doc, _ = self.json_run("--tw", "14", "--Mx1", "300", "--Mx2", "-100",
                                       "--My1", "40")
        ids = [c["id"] for c in doc["checks"]]
        self.assertEqual(set(ids), {"combined-strength", "stability-x", "stability-y",
                                    "slenderness", "flange", "web"})
        for c in doc["checks"]:
            self.assertEqual(set(c), {"id", "clause", "value", "limit", "satisfied",
                                      "decides"})
            self.assertEqual(c["satisfied"], c["value"] <= c["limit"], c["id"])
        self.assertEqual(doc["satisfied"],
                         all(c["satisfied"] for c in doc["checks"] if c["decides"]))
        self.assertEqual(status, 0 if doc["satisfied"] else 1)
        self.assertEqual({c["id"]: c["clause"] for c in doc["checks"]}["stability-x"],
                         "8.2.5-1")
        values = doc["values"]
        for name in ("Wx", "Wy", "α0", "section_class", "γx", "η", "φbx", "N'Ex",
                     "βmx", "βtx", "Mx", "My"):
            self.assertIn(name, values)
        self.assertEqual((values["Mx"], values["My"]), (300, 40))
        self.assertAlmostEqual(values["βmx"], 0.6 + 0.4 * (-100 / 300))

    def test_zero_moments_are_the_axial_member(self):
        axial = run(*self.RULES, "--json")
        for zero in (["--Mx1", "0", "--My2=-0"], ["--Mx1="]):
            self.assertEqual(run(*self.RULES, "--json", *zero), axial)

    def test_a_member_that_cannot_stay_stable_fails_with_the_largest_value(self):
        status, doc, _ = self.json_run("--tw", "14", "--Mx1", "100", "--Lox", "40000")
        self.assertEqual(status, 1)
        x = next(c for c in doc["checks"] if c["id"] == "stability-x")
        self.assertEqual((x["value"], x["satisfied"]), (sys.float_info.max, False))
        self.assertIn("1 - 0.8N/N'E ≤ 0", doc["status"])

    def test_refusals_name_their_input(self):
        # The default web (h0/tw = 50) is beyond S4 under a small moment.
        status, doc, err = self.json_run("--Mx1", "100")
        self.assertEqual(status, 2)
        self.assertEqual(doc["error"]["field"], "tw")
        self.assertIn("8.4.2", doc["error"]["message"])
        for args, says in ((["--Mx1", "300", "--bmx", "0"], "bmx"),
                           (["--Mx1", "3OO"], "Mx1"), (["--My2", "1e400"], "My2")):
            with self.subTest(args=args):
                status, out, err = run(*self.RULES, "--tw", "14", *args)
                self.assertEqual((status, out), (2, ""))
                self.assertIn(says, err)


if __name__ == "__main__":
    BINARY = sys.argv[1]
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
