#!/usr/bin/env python3
"""korvane-report --batch run as a process: the three tables read back, the
input forms, the exit statuses, Ctrl+C and the report files.

    python3 korvane_batch_test.py PATH/TO/korvane-report [TestClass ...]
"""

import csv
import io
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
import xml.etree.ElementTree as ET

BINARY = None

# One member of each outcome under the classic rules; rows 5 to 7 cannot be
# read or fail in the run.
MEMBERS = (
    "id,kind,H,tf,fa,edge\n"
    "L1,0,540,20,205,0\n"
    "T1,焊接圆管,540,20,205,0\n"
    "\"Z,0\",2,540,0,205,0\n"
    "K1,箱,540,20,205,0\n"
    "F1,0,540,20,205,0,9\n"
    "\"B \"\"1\"\"\",焊接箱形,540,20,205,轧制或剪切边\n"
)
STATUSES = ["not satisfied", "satisfied", "failed", "failed", "failed", "not satisfied"]
CHINESE = {"satisfied": "满足", "not satisfied": "不满足", "failed": "计算出错",
           "refused": "拒绝验算"}
SHEET = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def run(*args, stdin=None, locale="C.UTF-8", cwd=None):
    env = dict(os.environ, LC_ALL=locale)
    p = subprocess.run([BINARY, *args], input=stdin, capture_output=True, env=env,
                       timeout=120, cwd=cwd)
    return p.returncode, p.stdout, p.stderr.decode("utf-8")


class Folder(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.dir = self._dir.name

    def tearDown(self):
        self._dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data.encode("utf-8") if isinstance(data, str) else data)
        return self.path(name)


def csv_rows(data, separator=","):
    text = data.decode("utf-8")
    assert text.startswith("\ufeff"), "no byte-order mark"
    return list(csv.reader(io.StringIO(text[1:], newline=""), delimiter=separator))


def read_workbook(path):
    """The workbook's first sheet: its cells {ref: (value, style)}, and
    functions for a cell's value, number format and fill."""
    book = zipfile.ZipFile(path)
    sheet = ET.fromstring(book.read("xl/worksheets/sheet1.xml"))
    shared = []
    if "xl/sharedStrings.xml" in book.namelist():
        strings = ET.fromstring(book.read("xl/sharedStrings.xml"))
        shared = ["".join(t.text or "" for t in si.iter(SHEET + "t"))
                  for si in strings.iter(SHEET + "si")]

    def value(c):
        if c.get("t") == "inlineStr":
            return "".join(t.text or "" for t in c.iter(SHEET + "t"))
        v = c.find(SHEET + "v")
        if v is None:
            return None
        return shared[int(v.text)] if c.get("t") == "s" else float(v.text)

    cells = {c.get("r"): (value(c), c.get("s")) for c in sheet.iter(SHEET + "c")}
    styles = ET.fromstring(book.read("xl/styles.xml"))
    formats = {f.get("numFmtId"): f.get("formatCode")
               for f in styles.iter(SHEET + "numFmt")}
    xfs = list(styles.find(SHEET + "cellXfs"))

    def number_format(ref):
        return formats.get(xfs[int(cells[ref][1] or 0)].get("numFmtId"))

    def fill(ref):
        return xfs[int(cells[ref][1] or 0)].get("fillId")

    return book, sheet, cells, value, number_format, fill


class Tables(Folder):
    def test_csv_has_a_row_per_member_in_input_order(self):
        status, out, err = run("--batch", self.write("m.csv", MEMBERS))
        rows = csv_rows(out)
        self.assertEqual(rows[0][:5], ["row", "id", "status", "governing", "utilisation"])
        self.assertEqual(rows[0][-1], "message")
        self.assertEqual([r[0] for r in rows[1:]], ["2", "3", "4", "5", "6", "7"])
        self.assertEqual([r[1] for r in rows[1:]], ["L1", "T1", "Z,0", "K1", "F1", 'B "1"'])
        self.assertEqual([r[2] for r in rows[1:]], STATUSES)
        self.assertEqual(rows[3][-1], "Floating point division by zero.")
        self.assertIn("本行有 7 个字段", rows[5][-1])
        self.assertEqual(status, 2)
        self.assertEqual(err, "korvane-report: 共验算 6 个构件: 满足 1, "
                              "不满足 2, 计算出错 3, 拒绝验算 0\n")

    def test_csv_headers_in_chinese_on_request(self):
        members = self.write("m.csv", MEMBERS)
        _, ids, _ = run("--batch", members)
        status, out, _ = run("--batch", members, "--headers", "zh")
        self.assertEqual(status, 2)
        rows, id_rows = csv_rows(out), csv_rows(ids)
        self.assertEqual(rows[0][:7], ["行号", "构件编号", "结论", "控制验算", "利用率",
                                       "强度计算值", "强度限值"])
        self.assertEqual(rows[0][-1], "说明")
        self.assertEqual([r[2] for r in rows[1:]], [CHINESE[s] for s in STATUSES])
        # The governing check by its name, as the workbook writes it.
        self.assertEqual([r[3] for r in rows[1:]], ["腹板高厚比", "强度", "", "", "", "腹板高厚比"])
        self.assertEqual([r[3] for r in id_rows[1:]], ["web", "strength", "", "", "", "web"])
        # Only the titles, the statuses and the governing check change.
        self.assertEqual([r[:2] + r[4:] for r in rows[1:]],
                         [r[:2] + r[4:] for r in id_rows[1:]])

    def test_json_lines_are_the_single_runs_objects_with_the_row(self):
        members = self.write("m.csv", MEMBERS)
        status, _, _ = run("--batch", members, "--out", self.path("t.jsonl"))
        self.assertEqual(status, 2)
        with open(self.path("t.jsonl"), encoding="utf-8") as f:
            lines = [json.loads(line) for line in f]
        self.assertEqual([d["row"] for d in lines], [2, 3, 4, 5, 6, 7])
        # Each names its member, also where the row could not be read.
        self.assertEqual([d["id"] for d in lines],
                         ["L1", "T1", "Z,0", "K1", "F1", 'B "1"'])
        singles = [["--id=L1", "--kind=0", "--H=540", "--tf=20", "--fa=205", "--edge=0"],
                   ["--id=T1", "--kind=2", "--H=540", "--tf=20", "--fa=205", "--edge=0"],
                   ["--id=Z,0", "--kind=2", "--H=540", "--tf=0", "--fa=205", "--edge=0"],
                   None, None,
                   ['--id=B "1"', "--kind=1", "--H=540", "--tf=20", "--fa=205", "--edge=1"]]
        for doc, args in zip(lines, singles):
            if args is None:
                self.assertEqual(doc["error"]["kind"], "InvalidRow")
                continue
            # The member's verdict is that of its deciding checks.
            self.assertEqual(doc["satisfied"], doc["error"] is None and all(
                c["satisfied"] for c in doc["checks"] if c["decides"]))
            _, out, _ = run("--json", *args)
            single = json.loads(out)
            self.assertEqual(list(doc), ["row", "id"] + list(single))
            del doc["row"]
            del doc["id"]
            self.assertEqual(doc, single)

    def test_the_results_do_not_depend_on_the_threads(self):
        rows = ["id,kind,H,tf,P"] + [f"C{i},{i % 3},{400 + i % 250},{i % 30},{900 + 5 * i}"
                                     for i in range(2000)]
        members = self.write("m.csv", "\n".join(rows) + "\n")
        for extension in ("csv", "jsonl"):
            outputs = []
            for jobs in ("1", "2"):
                out = self.path(f"t{jobs}.{extension}")
                run("--batch", members, "--jobs", jobs, "--out", out)
                with open(out, "rb") as f:
                    outputs.append(f.read())
            self.assertEqual(outputs[0], outputs[1], extension)

    def test_xlsx_is_a_workbook_of_the_same_table(self):
        members = self.write("m.csv", MEMBERS)
        status, _, _ = run("--batch", members, "--out", self.path("t.xlsx"))
        self.assertEqual(status, 2)
        book, sheet, cells, value, number_format, fill = read_workbook(self.path("t.xlsx"))
        # The engineer's workbook is in Chinese, header and statuses alike.
        self.assertEqual([cells[f"{c}1"][0] for c in "ABCDEFG"],
                         ["行号", "构件编号", "结论", "控制验算", "利用率", "强度计算值",
                          "强度限值"])
        self.assertEqual(cells["N1"][0], "径厚比计算值")
        self.assertEqual(cells["P1"][0], "说明")
        self.assertEqual([cells[f"C{r}"][0] for r in range(2, 8)],
                         [CHINESE[s] for s in STATUSES])
        self.assertEqual(cells["D2"][0], "腹板高厚比")  # the governing check's name
        self.assertEqual(cells["B4"][0], "Z,0")
        self.assertEqual(cells["A2"][0], 2.0)
        self.assertEqual(cells["F2"][0], 200.0)          # strength value, a number
        self.assertAlmostEqual(cells["H2"][0], 191.60388, places=4)
        self.assertEqual(cells["P4"][0], "Floating point division by zero.")
        self.assertIsNone(cells["N2"][0])                # the I-section has no tube wall

        pane = sheet.find(f"{SHEET}sheetViews/{SHEET}sheetView/{SHEET}pane")
        self.assertEqual((pane.get("ySplit"), pane.get("state")), ("1", "frozen"))
        self.assertEqual(sheet.find(SHEET + "autoFilter").get("ref"), "A1:P7")

        self.assertEqual(number_format("F2"), "0")       # a stress
        self.assertEqual(number_format("E2"), "0.000")   # utilisation
        self.assertEqual(number_format("J2"), "0.000")   # a width-thickness ratio
        self.assertEqual(fill("A3"), "0")                # satisfied: no fill
        self.assertNotEqual(fill("A2"), "0")             # not satisfied
        self.assertNotEqual(fill("A4"), "0")             # failed
        self.assertNotEqual(fill("A4"), fill("A2"))

        summary = ET.fromstring(book.read("xl/worksheets/sheet2.xml"))
        pairs = {}
        for row in summary.iter(SHEET + "row"):
            cs = [value(c) for c in row.iter(SHEET + "c")]
            if len(cs) == 2:
                pairs[cs[0]] = cs[1]
        self.assertEqual((pairs["满足"], pairs["不满足"], pairs["计算出错"],
                          pairs["拒绝验算"], pairs["合计"]), (1.0, 2.0, 3.0, 0.0, 6.0))
        self.assertEqual(pairs["规则"], "既有计算方法")
        self.assertEqual(pairs["输入文件"], members)
        self.assertRegex(pairs["日期"], r"^\d{4}-\d\d-\d\d \d\d:\d\d$")
        self.assertRegex(pairs["程序版本"], r"^korvane-report \d")


    def test_a_gb2017_workbook_shows_its_ratios_as_ratios(self):
        members = self.write("m.csv", "id\nL1\n")
        status, _, _ = run("--rules", "gb50017-2017", "--batch", members,
                           "--out", self.path("t.xlsx"))
        self.assertEqual(status, 0)
        _, _, cells, _, number_format, _ = read_workbook(self.path("t.xlsx"))
        titles = {v: ref[:-1] for ref, (v, _) in cells.items() if ref.endswith("1")
                  and not ref[:-1].endswith("1")}
        # N/(φAf) against 1.0: a ratio, not a stress rounded to a whole MPa.
        self.assertEqual(number_format(titles["整体稳定计算值"] + "2"), "0.000")
        self.assertAlmostEqual(cells[titles["整体稳定计算值"] + "2"][0], 0.935, places=3)
        self.assertEqual(number_format(titles["毛截面强度计算值"] + "2"), "0")
        self.assertEqual(number_format(titles["有效截面稳定计算值"] + "2"), "0.000")


class Input(Folder):
    def test_gbk_is_told_from_utf8_or_forced(self):
        text = "id,kind\n柱一,焊接箱形\n柱二,焊接圆管\n"
        gbk = self.write("gbk.csv", text.encode("gbk"))
        _, out, _ = run("--batch", gbk)
        utf8_out = run("--batch", self.write("u.csv", "\ufeff" + text))[1]
        self.assertEqual(out, utf8_out)
        self.assertEqual([r[1] for r in csv_rows(out)[1:]], ["柱一", "柱二"])
        self.assertEqual(run("--batch", gbk, "--encoding", "gbk")[1], out)
        _, forced, _ = run("--batch", gbk, "--encoding", "utf-8")
        self.assertTrue(all(r[2] == "failed" for r in csv_rows(forced)[1:]))

    def test_semicolons_under_a_comma_locale(self):
        available = subprocess.run(["locale", "-a"], capture_output=True,
                                   text=True).stdout.lower().split()
        if "de_de.utf8" not in available and "de_de.utf-8" not in available:
            self.skipTest("de_DE.UTF-8 is not generated (scripts/setup makes it)")
        members = self.write("m.csv", "id;as;kind\nL1;0,9;2\n\"L;2\";0,85;2\n")
        status, out, _ = run("--batch", members, locale="de_DE.UTF-8")
        rows = csv_rows(out, ";")
        self.assertEqual([r[1] for r in rows[1:]], ["L1", "L;2"])
        self.assertEqual([r[2] for r in rows[1:]], ["satisfied", "satisfied"])
        self.assertRegex(rows[1][4], r"^0,\d+$")      # numbers keep the decimal comma
        self.assertEqual(status, 0)
        _, same, _ = run("--batch", members, "--decimal-separator", ",")
        self.assertEqual(same, out)

    def test_a_forced_separator_and_standard_input(self):
        status, out, _ = run("--batch", "-", "--csv-separator", "\t",
                             stdin="id\tkind\nT1\t2\n".encode())
        self.assertEqual([r[:3] for r in csv_rows(out, "\t")[1:]], [["2", "T1", "satisfied"]])
        self.assertEqual(status, 0)

    def test_a_list_with_moment_columns_under_both_rule_sets(self):
        members = self.write("m.csv", "id,kind,grade,Mx1,Mx2,My1,bmx\n"
                                      "A,2,Q345,0,,-0,\n"
                                      "B,2,Q345,12,,,\n"
                                      "C,2,Q345,,,,0.9\n")
        status, out, _ = run("--batch", members)
        rows = csv_rows(out)
        self.assertEqual([r[2] for r in rows[1:]], ["satisfied", "failed", "failed"])
        self.assertEqual([r[-1] for r in rows[1:]],
                         ["", '列 "Mx1" 只用于 gb50017-2017 规则',
                          '列 "bmx" 只用于 gb50017-2017 规则'])
        self.assertEqual(status, 2)
        # The zero moments change nothing of the classic row.
        _, alone, _ = run("--batch", self.write("a.csv", "id,kind\nA,2\n"))
        self.assertEqual(rows[1], csv_rows(alone)[1])
        # A column the rule set does not read, other than those: the list is
        # refused before anything is checked.
        for rules, header, says in (("classic", "id,section", '列 "section" 只用于 gb50017-2017 规则'),
                                    ("gb50017-2017", "id,fy", '列 "fy" 只用于 classic 规则')):
            status, out, err = run("--rules", rules, "--batch",
                                   self.write("r.csv", header + "\nA,1\n"))
            self.assertEqual((status, out), (64, b""))
            self.assertIn(says, err)

    def test_a_list_with_moment_columns_gains_the_beam_columns_checks(self):
        members = self.write("m.csv", "id,kind,tw,Mx1,Mx2,My1,Lox\n"
                                      "M1,0,14,300,-100,,7000\n"
                                      "A1,2,14,,,0,7000\n"
                                      "X1,0,14,100,,,40000\n"
                                      "W1,0,10,100,,,7000\n")
        gb = ("--rules", "gb50017-2017", "--batch", members)
        status, out, _ = run(*gb)
        self.assertEqual(status, 2)  # W1 refused
        rows = csv_rows(out)
        header = rows[0]
        self.assertEqual(len(header), 5 + 2 * 13 + 1)
        self.assertEqual(header[-9:-1], ["combined-strength value", "combined-strength limit",
                                         "stability-x value", "stability-x limit",
                                         "stability-y value", "stability-y limit",
                                         "stability-tube value", "stability-tube limit"])
        self.assertEqual([r[2] for r in rows[1:]],
                         ["not satisfied", "satisfied", "not satisfied", "refused"])
        # The axial row as a list without moments writes it, the new cells empty.
        _, axial, _ = run("--rules", "gb50017-2017", "--batch",
                          self.write("a.csv", "id,kind,tw,Lox\nA1,2,14,7000\n"))
        axial = csv_rows(axial)
        self.assertEqual(len(axial[0]), 5 + 2 * 9 + 1)
        self.assertEqual(rows[2][1:-9] + [rows[2][-1]], axial[1][1:])
        self.assertEqual(rows[2][-9:-1], [""] * 8)
        x1 = dict(zip(header, rows[3]))
        self.assertEqual((x1["governing"], x1["utilisation"], x1["stability-x value"]),
                         ("stability-x", "1.7976931348623157e+308",
                          "1.7976931348623157e+308"))
        self.assertIn("8.4.2", rows[4][-1])
        _, zh, _ = run(*gb, "--headers", "zh")
        self.assertEqual(csv_rows(zh)[0][-9:-7], ["压弯强度计算值", "压弯强度限值"])
        # The workbook: the same columns; the largest value as its text.
        run(*gb, "--out", self.path("t.xlsx"))
        _, _, cells, _, number_format, _ = read_workbook(self.path("t.xlsx"))
        titles = {v: ref[:-1] for ref, (v, _) in cells.items() if ref.endswith("1")
                  and not ref[:-1].endswith("1")}
        self.assertEqual(len(titles), len(header))
        self.assertEqual(cells[titles["x 轴压弯稳定计算值"] + "4"][0],
                         "1.7976931348623157e+308")
        self.assertEqual(cells[titles["利用率"] + "4"][0], "1.7976931348623157e+308")
        self.assertEqual(number_format(titles["压弯强度计算值"] + "2"), "0")
        self.assertEqual(number_format(titles["x 轴压弯稳定计算值"] + "2"), "0.000")

    def test_missing_columns_take_the_options(self):
        members = self.write("m.csv", "id\nA\nB\n")
        _, out, _ = run("--batch", members, "--kind", "2", "--fa", "150")
        self.assertEqual([r[2] for r in csv_rows(out)[1:]], ["not satisfied"] * 2)


class Errors(Folder):
    def test_a_list_that_cannot_be_used_writes_nothing(self):
        self.write("old.csv", "kept")
        cases = [("m.csv", "id,Hx\nL1,540\n", "未知的列名 \"Hx\""),
                 ("e.csv", "", "构件表是空的"),
                 ("b.bin", b"\x7fELF\x00\x01\x02", "NUL 字节"),
                 ("big.csv", "id\n" + "x" * (2 << 20), "超过 1 MiB")]
        for name, data, message in cases:
            with self.subTest(name):
                status, out, err = run("--batch", self.write(name, data),
                                       "--out", self.path("old.csv"))
                self.assertEqual(status, 64)
                self.assertIn(message, err)
                self.assertNotIn("成员", err)  # the list is a 构件表, as the page says
                with open(self.path("old.csv")) as f:
                    self.assertEqual(f.read(), "kept")
        self.assertEqual(sorted(os.listdir(self.dir)),
                         ["b.bin", "big.csv", "e.csv", "m.csv", "old.csv"])
        status, _, err = run("--batch", self.path("nowhere.csv"))
        self.assertEqual(status, 64)
        self.assertIn("无法打开构件表", err)

    def test_a_workbook_given_as_the_list_is_told_to_be_saved_as_csv(self):
        members = self.write("m.csv", MEMBERS)
        run("--batch", members, "--out", self.path("t.xlsx"))
        for args in (["--batch", self.path("t.xlsx")], ["--batch", "-"]):
            with open(self.path("t.xlsx"), "rb") as book:
                status, out, err = run(*args, stdin=book.read())
            self.assertEqual((status, out), (64, b""))
            self.assertEqual(err, "korvane-report: 构件表须为 CSV 文件 (Excel: 另存为 CSV UTF-8)\n")

    def test_a_list_error_after_many_rows_writes_nothing_to_standard_output(self):
        text = "id,P\n" + "C1,4500\n" * 1000 + "C2,4\x00500\n"
        status, out, err = run("--batch", self.write("n.csv", text))
        self.assertEqual((status, out), (64, b""))
        self.assertIn("NUL 字节", err)

    def test_an_unwritable_output_leaves_no_file(self):
        members = self.write("m.csv", MEMBERS)
        for out in (self.path("no/t.csv"), self.path("no/t.xlsx"), self.path("t.pdf")):
            with self.subTest(out):
                status, stdout, _ = run("--batch", members, "--out", out)
                self.assertEqual((status, stdout), (64, b""))
        os.mkdir(self.path("dir.csv"))
        status, _, _ = run("--batch", members, "--out", self.path("dir.csv"))
        self.assertEqual(status, 64)
        self.assertEqual(sorted(os.listdir(self.dir)), ["dir.csv", "m.csv"])
        self.assertEqual(os.listdir(self.path("dir.csv")), [])

    def test_batch_options_need_batch(self):
        for args in (["--out", "x.csv"], ["--jobs", "2"], ["--quiet"],
                     ["--batch", "x", "--json"], ["--batch", "x", "--jobs", "0"],
                     ["--batch", "x", "--encoding", "latin1"],
                     ["--batch", "x", "--csv-separator", "ab"]):
            with self.subTest(args=args):
                self.assertEqual(run(*args)[0], 64)

    def test_a_quote_left_open_fails_its_row_alone(self):
        members = self.write("m.csv", "id,kind,P\nA5,2,4500\nA6,2,\"4500\nA7,2,4500\n")
        status, out, err = run("--batch", members, "--headers", "zh")
        rows = csv_rows(out)[1:]
        self.assertEqual([r[:3] for r in rows],
                         [["2", "A5", "满足"], ["3", "A6", "计算出错"], ["4", "A7", "满足"]])
        self.assertEqual(rows[1][-1], "第 3 行的引号没有闭合: 字段中不能有换行")
        self.assertEqual(status, 2)
        self.assertIn("共验算 3 个构件", err)

    def test_the_exit_status_follows_the_worst_row(self):
        cases = [("id,kind\nT1,2\n", 0), ("id\nL1\n", 1), ("id,tf\nL1,0\nT1,20\n", 2),
                 ("id\n", 0)]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(run("--batch", self.write("m.csv", text))[0], expected)


class Interrupt(Folder):
    def test_ctrl_c_stops_and_leaves_no_table(self):
        self.write("t.csv", "kept")
        env = dict(os.environ, LC_ALL="C.UTF-8")
        p = subprocess.Popen([BINARY, "--batch", "-", "--out", self.path("t.csv")],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=env)
        p.stdin.write(b"id,kind\n" + b"T1,2\n" * 1000)
        p.stdin.flush()
        # The temporary table appears once the header is read; the list is
        # still open, so the run is going on when the signal comes.
        for _ in range(600):
            if len(os.listdir(self.dir)) > 1:
                break
            time.sleep(0.05)
        self.assertEqual(len(os.listdir(self.dir)), 2)
        p.send_signal(signal.SIGINT)
        _, err = p.communicate(timeout=60)
        p.stdin.close()
        self.assertEqual(p.returncode, 130)
        self.assertIn("已中断", err.decode())
        self.assertEqual(os.listdir(self.dir), ["t.csv"])
        with open(self.path("t.csv")) as f:
            self.assertEqual(f.read(), "kept")


class Reports(Folder):
    def test_each_member_gets_its_report_inside_the_folder(self):
        members = self.write("m.csv", "id,kind,tf\nL1,0,20\n../up,2,20\n\"a/b\",2,0\n")
        status, _, _ = run("--batch", members, "--reports", self.path("r"), "--quiet")
        self.assertEqual(status, 2)
        self.assertEqual(sorted(os.listdir(self.path("r"))),
                         ["2_L1.txt", "3_._up.txt", "4_a_b.txt"])
        self.assertEqual(sorted(os.listdir(self.dir)), ["m.csv", "r"])
        _, single, _ = run("--id=L1", "--kind=0", "--tf=20")
        with open(self.path("r/2_L1.txt"), "rb") as f:
            self.assertEqual(f.read(), single)
        with open(self.path("r/4_a_b.txt"), encoding="utf-8") as f:
            self.assertTrue(f.read().endswith("Floating point division by zero.\n"))

    def test_every_file_of_a_parallel_run_takes_the_umask(self):
        members = self.write("m.csv", "id\n" + "L1\n" * 3000)
        for mask, mode in ((0o022, 0o644), (0o027, 0o640)):
            with self.subTest(umask=oct(mask)):
                folder = self.path("r" + oct(mask))
                old = os.umask(mask)
                try:
                    run("--batch", members, "--jobs", "2", "--quiet", "--reports", folder,
                        "--out", self.path(oct(mask) + ".csv"))
                finally:
                    os.umask(old)
                files = [os.path.join(folder, f) for f in os.listdir(folder)]
                files.append(self.path(oct(mask) + ".csv"))
                self.assertEqual(len(files), 3001)
                self.assertEqual({os.stat(f).st_mode & 0o777 for f in files}, {mode})

    def test_quiet_and_no_terminal_show_no_progress(self):
        members = self.write("m.csv", "id\n" + "L1\n" * 3000)
        _, _, err = run("--batch", members)
        self.assertEqual(err.count("\n"), 1)
        self.assertNotIn("\r", err)
        self.assertEqual(run("--batch", members, "--quiet")[2], "")


if __name__ == "__main__":
    BINARY = sys.argv[1]
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
