#!/usr/bin/env python3
"""korvane-report --pdf run as a process, with no display: the book it
writes, read back with poppler-utils, and the files it must not leave.

    python3 korvane_report_pdf_test.py PATH/TO/korvane-report
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

BINARY = None


def run(*args):
    # No display, and a platform setting that would need one: the book is
    # drawn offscreen all the same.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
    p = subprocess.run([BINARY, *args], capture_output=True, env=env, timeout=60)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def tool(*args):
    return subprocess.run(args, capture_output=True, check=True, timeout=60).stdout.decode()


class Pdf(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_writes_the_book_besides_the_report(self):
        status, out, err = run("--pdf", self.path("L1.pdf"))
        plain_status, plain_out, _ = run()
        self.assertEqual((status, out, err), (plain_status, plain_out, ""))
        self.assertEqual(os.listdir(self.dir.name), ["L1.pdf"])
        info = tool("pdfinfo", self.path("L1.pdf"))
        self.assertRegex(info, r"Page size: +595 x 842 pts \(A4\)")
        self.assertRegex(info, r"Pages: +2\n")
        text = tool("pdftotext", "-enc", "UTF-8", self.path("L1.pdf"), "-")
        lines = [line.strip() for line in out.split("\n") if line.strip()]
        at = 0
        for line in lines:
            at = text.find(line, at)
            self.assertGreaterEqual(at, 0, line)

    def test_either_rule_set_names_its_code(self):
        for rules, edition in (("classic", "GB 50017"), ("gb50017-2017", "GB 50017-2017")):
            with self.subTest(rules=rules):
                pdf = self.path(rules + ".pdf")
                status, _, err = run("--rules", rules, "--pdf", pdf)
                self.assertIn(status, (0, 1))
                self.assertEqual(err, "")
                text = tool("pdftotext", "-enc", "UTF-8", pdf, "-")
                self.assertIn(rules + "：", text)
                self.assertIn(edition, text)

    def test_a_file_that_cannot_be_written_exits_2_and_leaves_nothing(self):
        os.mkdir(self.path("folder.pdf"))
        for target, reason in (("missing/L1.pdf", "No such file or directory"),
                               ("folder.pdf", "Filename refers to a directory")):
            with self.subTest(target=target):
                status, out, err = run("--pdf", self.path(target))
                self.assertEqual(status, 2)
                self.assertIn("构件编号: L1", out)  # the report is printed all the same
                self.assertEqual(err, 'korvane-report: 无法写出计算书 "%s": %s\n'
                                 % (self.path(target), reason))
        self.assertEqual(os.listdir(self.dir.name), ["folder.pdf"])
        self.assertEqual(os.listdir(self.path("folder.pdf")), [])

    def test_a_failed_run_writes_no_book_and_keeps_an_earlier_one(self):
        pdf = self.path("L1.pdf")
        with open(pdf, "wb") as f:
            f.write(b"earlier")
        status, _, err = run("--tf", "0", "--pdf", pdf)
        self.assertEqual(status, 2)
        self.assertEqual(err, "Floating point division by zero.\n"
                         "korvane-report: 没有写出计算书: 计算没有完成\n")
        with open(pdf, "rb") as f:
            self.assertEqual(f.read(), b"earlier")
        self.assertEqual(os.listdir(self.dir.name), ["L1.pdf"])

    def test_help_names_the_option(self):
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        self.assertRegex(out, r"--pdf FILE.* +also write the calculation book")


if __name__ == "__main__":
    BINARY = sys.argv[1]
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
