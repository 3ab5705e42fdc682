#!/usr/bin/env python3
"""Works out the expected reports of the engine tests from the formulas.

Independent of the C++ code: every value is an exact rational, rounded the way
the program rounds it (x87 extended with a 64-bit significand after each
operation, 32-bit stores for the record's fields and the checks' locals,
64-bit stores for the width-to-thickness ratio and the tube's inside
diameter), and rendered by the number text rules (18 significant digits cut
half away from zero). Each rendering is also checked against the exact
decimal value of the number, so a tie hidden past the 18th digit would show.

    python3 tests/engine/expected_reports.py            # every case
    python3 tests/engine/expected_reports.py phi        # boundary coefficients
    python3 tests/engine/expected_reports.py cpp > tests/engine/expected_reports.h
    python3 tests/engine/expected_reports.py check tests/engine/expected_reports.h
                                                        # is the header current?

The output is what engine_run_test.cpp and stability_test.cpp hold.
"""

from fractions import Fraction as F
import math
import sys


# ---------------------------------------------------------------- rounding

def round_bits(x, p, emin=None):
    """x rounded to p significant bits, to nearest, ties to even.

    With emin, the smallest normal exponent: results below 2^emin keep the
    fixed quantum 2^(emin - p + 1) (subnormals)."""
    x = F(x)
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    while F(2) ** (e + 1) <= a:
        e += 1
    if emin is not None and e < emin:
        e = emin
    q = F(2) ** (e - p + 1)
    m = a / q
    n = m.numerator // m.denominator
    rest = m - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    return sign * n * q


def ext(x):
    return round_bits(x, 64)


SINGLE_OVERFLOW = F(2) ** 128 - F(2) ** 103


def single(x):
    x = F(x)
    if abs(x) >= SINGLE_OVERFLOW:
        raise OverflowError("Floating point overflow")
    return round_bits(x, 24, -126)


def double(x):
    return round_bits(x, 53, -1022)


def add(a, b): return ext(F(a) + F(b))
def sub(a, b): return ext(F(a) - F(b))
def mul(a, b): return ext(F(a) * F(b))


def div(a, b):
    if b == 0:
        raise ZeroDivisionError("Invalid floating point operation" if a == 0
                                else "Floating point division by zero")
    return ext(F(a) / F(b))


def sqrt(x):
    x = F(x)
    if x < 0:
        raise ValueError("Invalid floating point operation")
    if x == 0:
        return x
    k = 200  # far more bits than the 64 kept; no tie can arise (see round_bits)
    scaled = x * F(2) ** (2 * k)
    n = scaled.numerator // scaled.denominator
    s = math.isqrt(n)
    exact = (s * s == n) and scaled.denominator == 1
    value = F(s, 2 ** k)
    if not exact:
        value += F(1, 2 ** (k + 2))  # sticky: strictly between s and s + 1
    return ext(value)


def larger(a, b): return b if b > a else a
def smaller(a, b): return b if b < a else a


EXT = {name: ext(F(v)) for name, v in
       [("pi", "3.14"), ("split", "1.05"), ("stocky", "0.215"),
        ("twelfth", F(1, 12)), ("quarter_pi", "0.785"), ("pi_64", "0.0491"),
        ("tenth", "0.1")]}

CURVES = {  # letter: ((a1, a2, a3) for ln <= 1.05, (a1, a2, a3) above)
    "A": (("0.41", "0.986", "0.152"),) * 2,
    "B": (("0.65", "0.965", "0.3"),) * 2,
    "C": (("0.73", "0.906", "0.595"), ("0.73", "1.216", "0.302")),
    "D": (("1.35", "0.868", "0.915"), ("1.35", "1.375", "0.432")),
}


# ------------------------------------------------------------- number text

TEN_POW1 = [ext(F(10) ** i) for i in range(32)]
TEN_POW32 = [None] + [ext(F(10) ** (32 * j)) for j in range(1, 16)]
TEN_POW512 = [None] + [ext(F(10) ** (512 * k)) for k in range(1, 10)]


def scale(x, n):
    if n == 0:
        return x
    m = abs(n)
    op = mul if n > 0 else div
    x = op(x, TEN_POW1[m % 32])
    if (m // 32) % 16:
        x = op(x, TEN_POW32[(m // 32) % 16])
    if m // 512:
        x = op(x, TEN_POW512[m // 512])
    return x


def parse(text, sep="."):
    """The stored 32-bit value of one input text (only the forms used here)."""
    i = 0
    while i < len(text) and text[i] == " ":
        i += 1
    neg = False
    if i < len(text) and text[i] in "+-":
        neg = text[i] == "-"
        i += 1
    acc, frac = F(0), 0
    while i < len(text) and text[i].isdigit():
        acc = add(mul(acc, 10), int(text[i]))
        i += 1
    if i < len(text) and text[i] == sep:
        i += 1
        while i < len(text) and text[i].isdigit():
            acc = add(mul(acc, 10), int(text[i]))
            frac += 1
            i += 1
    exp = 0
    if i < len(text) and text[i] in "eE":
        i += 1
        esign = 1
        if i < len(text) and text[i] in "+-":
            esign = -1 if text[i] == "-" else 1
            i += 1
        while i < len(text) and text[i].isdigit():
            exp = exp * 10 + int(text[i])
            i += 1
        exp *= esign
    assert text[i:].strip(" ") == "", text
    acc = scale(acc, exp - frac)
    return single(-acc if neg else acc)


def decimal_form(v, precision, decimals):
    v = F(v)
    if v == 0:
        return 0, False, ""
    a = abs(v)
    e2 = a.numerator.bit_length() - a.denominator.bit_length()
    while F(2) ** e2 > a:
        e2 -= 1
    while F(2) ** (e2 + 1) <= a:
        e2 += 1
    E = (e2 * 19728) // 65536 + 1
    x = scale(a, 18 - E)
    x = round_bits(x, 200)  # to an integer below, half to even
    xi = x.numerator // x.denominator
    r = x - xi
    if r > F(1, 2) or (r == F(1, 2) and xi % 2):
        xi += 1
    if xi >= 10 ** 18:
        q = ext(F(xi, 10))
        xi = q.numerator // q.denominator
        r = q - xi
        if r > F(1, 2) or (r == F(1, 2) and xi % 2):
            xi += 1
        E += 1
    S = "%018d" % xi
    c = E + decimals
    if c < 0:
        return 0, False, ""
    c = min(c, precision)
    if c >= 18:
        digits = S.rstrip("0")
    elif S[c] >= "5":
        d = list(S[:c])
        j = c - 1
        while j >= 0:
            if d[j] == "9":
                d = d[:j]
                j -= 1
            else:
                d[j] = str(int(d[j]) + 1)
                break
        if j < 0:
            d = ["1"]
            E += 1
        digits = "".join(d)
    else:
        digits = S[:c].rstrip("0")
    return E, (v < 0 and digits != ""), digits


def exact_fixed(v, n):
    """The exact value cut half away from zero, for the cross-check."""
    v = F(v)
    q = abs(v) * 10 ** n
    i = q.numerator // q.denominator
    if q - i >= F(1, 2):
        i += 1
    s = str(i).rjust(n + 1, "0")
    body = s[:-n] + "." + s[-n:] if n else s
    return ("-" if v < 0 and i else "") + body


def fixed(v, n, sep="."):
    pp, neg, digits = decimal_form(v, 18, n)
    out = "-" if neg else ""
    if pp > 18:  # the scientific fallback of fixed notation
        out += digits[0] + (sep + digits[1:] if len(digits) > 1 else "")
        return out + "E" + str(pp - 1).rjust(max(n, 1), "0")
    if pp <= 0:
        out += "0"
        pos = 0
    else:
        out += "".join(digits[i] if i < len(digits) else "0" for i in range(pp))
        pos = pp
    if n > 0:
        out += sep
        frac = ""
        if pp < 0:
            frac += "0" * min(-pp, n)
        while len(frac) < n:
            frac += digits[pos] if pos < len(digits) else "0"
            pos += 1
        out += frac
    assert out.replace(sep, ".") == exact_fixed(v, n), (v, n, out)
    return out


def expo(v, sep="."):
    pp, neg, digits = decimal_form(v, 4, 9999)
    d = digits.ljust(4, "0")
    out = ("-" if neg else "") + (digits[0] if digits else "0") + sep + d[1:4]
    e = pp - 1 if digits else 0
    out += "E" + ("-" if e < 0 else "+") + "%03d" % abs(e)
    return out


def render(template, *args, sep="."):
    out, i, k = "", 0, 0
    while i < len(template):
        if template.startswith("%s", i):
            out += args[k]
            k += 1
            i += 2
        elif template[i] == "%":
            letter, digits = template[i + 4], int(template[i + 3])  # "%0.Nf"
            out += fixed(args[k], digits, sep) if letter == "f" else expo(args[k], sep)
            k += 1
            i += 5
        else:
            out += template[i]
            i += 1
    assert k == len(args)
    return out


# ------------------------------------------------------------------ engine

KIND_TEXT = ["焊接工字钢", "焊接箱形", "焊接圆管"]
EDGE_TEXT = ["焰切边", "轧制或剪切边"]
SEPARATOR = "=" * 47

DEFAULTS = dict(member_id="L1", kind=0, H="540", B="500", tw="10", tf="20",
                fy="235", fa="205", P="4500", Lox="7000", Loy="3500", as_="0.9",
                edge=0)


def phi_of(lam, fy, letter):
    ln = single(mul(sqrt(div(fy, 206000)), div(lam, EXT["pi"])))
    return phi_of_ln(ln, letter)


def phi_of_ln(ln, letter):
    row = CURVES[letter][0 if ln <= EXT["split"] else 1]
    a1, a2, a3 = (single(F(c)) for c in row)
    ln2 = mul(ln, ln)
    if ln <= EXT["stocky"]:
        return single(sub(1, mul(a1, ln2)))
    s = add(add(a2, mul(a3, ln)), ln2)
    root = sqrt(sub(mul(s, s), mul(4, ln2)))
    return single(div(sub(s, root), mul(2, ln2)))


def run(sep=".", **over):
    """Returns (report lines, status, record, error) of one run from fresh."""
    inp = dict(DEFAULTS, **over)
    global render
    render_with = render
    render = lambda t, *a: render_with(t, *a, sep=sep)
    m = {}
    lines = []
    try:
        m["member_id"], m["kind"] = inp["member_id"], inp["kind"]
        for name in ["H", "B", "tw", "tf", "fy", "fa", "P", "Lox", "Loy"]:
            m[name] = parse(inp[name], sep)
        m["as"] = parse(inp["as_"], sep)
        m["edge"] = inp["edge"]
        kind = m["kind"]
        B, H, tf, tw = m["B"], m["H"], m["tf"], m["tw"]

        lines.append(render("构件编号: %s", m["member_id"]))
        lines.append(render("截面类型: %s", KIND_TEXT[kind]))
        if kind == 0:
            lines.append(render("翼缘腹板连接: %s(适用焊接工字钢)", EDGE_TEXT[m["edge"]]))
        if kind in (0, 1):
            lines.append(render("截面尺寸: %0.0fx%0.0fx%0.0fx%0.0f", B, H, tf, tw))
        else:
            lines.append(render("截面尺寸: %0.0fx%0.0f", H, tf))
        lines.append(render("构件强度: fy = %0.0f MPa, fa = %0.0f MPa", m["fy"], m["fa"]))
        lines.append(render("计算长度: Lox = %0.0f mm, Loy = %0.0f mm", m["Lox"], m["Loy"]))
        lines.append(render("构件内力: Pmax = %0.0f kN", m["P"]))
        lines.append(render("毛截面率: as = %0.3f", m["as"]))
        lines.append("")

        tw12 = EXT["twelfth"]
        h_web = sub(H, mul(2, tf))
        if kind in (0, 1):
            m["t"] = single(larger(tw, tf))
            r = double(larger(div(B, tf), div(H, tw)))
            webs = 1 if kind == 0 else 2
            m["A"] = single(add(mul(mul(webs, h_web), tw), mul(mul(2, tf), B)))
            inner_b = sub(B, tw) if kind == 0 else sub(B, mul(2, tw))
            cube = lambda x: mul(mul(x, x), x)
            m["Ix"] = single(sub(mul(mul(B, cube(H)), tw12),
                                 mul(mul(inner_b, cube(h_web)), tw12)))
            if kind == 0:
                m["Iy"] = single(add(mul(mul(mul(2, tf), cube(B)), tw12),
                                     mul(mul(h_web, cube(tw)), tw12)))
            else:
                m["Iy"] = single(sub(mul(mul(H, cube(B)), tw12),
                                     mul(mul(h_web, cube(sub(B, mul(2, tw)))), tw12)))
        else:
            d = double(sub(sub(H, tf), tf))
            m["t"] = tf
            r = double(div(H, tf))
            sq = lambda x: mul(x, x)
            fourth = lambda x: mul(mul(mul(x, x), x), x)
            m["A"] = single(mul(EXT["quarter_pi"], sub(sq(H), sq(d))))
            m["Ix"] = single(mul(EXT["pi_64"], sub(fourth(H), fourth(d))))
            m["Iy"] = m["Ix"]
        m["ix"] = single(sqrt(div(m["Ix"], m["A"])))
        m["iy"] = single(sqrt(div(m["Iy"], m["A"])))
        m["λx"] = single(div(m["Lox"], m["ix"]))
        m["λy"] = single(div(m["Loy"], m["iy"]))
        if kind == 0:
            if m["edge"] == 0:
                m["x_Type"], m["y_Type"] = "B", "B"
            elif m["t"] <= 40:
                m["x_Type"], m["y_Type"] = "B", "C"
            else:
                m["x_Type"], m["y_Type"] = "C", "D"
        elif kind == 1:
            m["x_Type"], m["y_Type"] = ("B", "B") if r > 20 else ("C", "C")
        else:
            m["x_Type"], m["y_Type"] = "B", "B"
        m["φx"] = phi_of(m["λx"], m["fy"], m["x_Type"])
        m["φy"] = phi_of(m["λy"], m["fy"], m["y_Type"])
        lines += [
            "(1). 截面参数计算：",
            render("截面面积: A = %0.4e mm2", m["A"]),
            render("惯性矩值: Ix = %0.4e mm4, Iy = %0.4e mm4", m["Ix"], m["Iy"]),
            render("回转半径: ix = %0.4e mm , iy = %0.4e mm ", m["ix"], m["iy"]),
            render("长细比值: λx = %0.0f, λy = %0.0f", m["λx"], m["λy"]),
            render("较厚板厚: t = %0.0fmm", m["t"]),
            render("宽厚比值: %0.1f", r),
            render("截面类形：x_Type = %s, y_Type = %s", m["x_Type"], m["y_Type"]),
            render("稳定系数：φx = %0.3f, φy = %0.3f", m["φx"], m["φy"]),
            SEPARATOR, ""]

        m["An"] = single(mul(m["as"], m["A"]))
        m["f_stress"] = single(div(mul(m["P"], 1000), m["An"]))
        lines += ["(2). 强度验算：", render("有效面积: An =as*A = %0.4e mm2", m["An"])]
        fs, fa = m["f_stress"], m["fa"]
        if fs < fa:
            lines.append(render("应力验算: σ= N/An = %0.0f MPa < fa, 满足要求", fs))
        elif fs == fa:
            lines.append(render("应力验算: σ= N/An = %0.0f MPa ≤ fa, 满足要求", fs))
        else:
            lines.append(render("应力验算: σ= N/An = %0.0f MPa > fa, 不满足要求★★★★★", fs))
        lines.append(SEPARATOR)
        m["φmin"] = smaller(m["φx"], m["φy"])
        m["f_bulkling"] = single(div(div(mul(m["P"], 1000), m["A"]), m["φmin"]))
        lines += ["", "(3). 整体稳定验算：", render("稳定系数: φmin = %0.3f", m["φmin"])]
        fb = m["f_bulkling"]
        if fb < fa:
            lines.append(render("应力验算: σ= N/(φA) = %0.0f MPa < fa, 满足要求", fb))
        elif fb == fa:
            lines.append(render("应力验算: σ= N/(φA) = %0.0f MPa ≤ fa, 满足要求", fb))
        else:
            lines.append(render("应力验算: σ= N/(φA) = %0.0f MPa > fa, 不满足要求★★★★★", fb))
        lines += [SEPARATOR, ""]

        lines.append("(4). 局部稳定验算：")

        def pair(ratio, limit, template, ok, bad):
            sign = "<" if ratio < limit else ("≤" if ratio == limit else ">")
            return [render(template.replace("?", sign), ratio, limit),
                    bad if sign == ">" else ok]

        if kind == 0:
            lam = larger(m["λx"], m["λy"])
            lines.append(render("两轴较大长细比值: λ=%0.0f", lam))
            k = sqrt(div(235, m["fy"]))
            b1 = single(div(div(sub(B, tw), 2), tf))
            lim_b = single(mul(k, add(mul(EXT["tenth"], lam), 10)))
            lines += pair(b1, lim_b, "b1/tf=%0.1f?(10+0.1λ)*(235/fy)^0.5=%0.1f",
                          "翼缘板满足局部稳定", "翼缘板不满足局部稳定★★★")
            h1 = single(div(h_web, tw))
            lim_h = single(mul(k, add(mul(F(1, 2), lam), 25)))
            lines += pair(h1, lim_h, "h1/tw=%0.1f?(25+0.5λ)*(235/fy)^0.5=%0.1f",
                          "腹板满足局部稳定", "腹板不满足局部稳定★★★")
        elif kind == 1:
            k = sqrt(div(235, m["fy"]))
            b1 = single(div(sub(B, mul(2, tw)), tf))
            h1 = single(div(h_web, tw))
            lim = single(mul(k, 40))
            web = pair(h1, lim, "h1/tw=%0.1f?40*(235/fy)^0.5=%0.1f",
                       "腹板满足局部稳定", "腹板不满足局部稳定★★★")
            flange = pair(b1, lim, "b1/tf=%0.1f?40*(235/fy)^0.5=%0.1f",
                          "翼缘板满足局部稳定", "翼缘板不满足局部稳定★★★")
            failing = [p for p in (web, flange) if "★" in p[1]]
            passing = [p for p in (web, flange) if "★" not in p[1]]
            for p in failing + passing:
                lines += p
        else:
            k = sqrt(div(235, m["fy"]))
            dt = single(div(H, tf))
            lim = single(mul(k, 100))
            lines += pair(dt, lim, "d/t=%0.1f?100*(235/fy)^0.5=%0.1f",
                          "板厚满足局部稳定", "板厚板不满足局部稳定★★★")
        status = render("f_stress=%0.0f MPa, f_bulkling=%0.0f MPa",
                        m["f_stress"], m["f_bulkling"])
        return lines, status, m, None
    except (ZeroDivisionError, ValueError, OverflowError) as e:
        return lines, None, m, str(e)
    finally:
        render = render_with


def shortest_single(v):
    """std::to_chars of a 32-bit float: the shortest decimal that reads back to
    it (the nearest one of that length), written fixed or scientific, whichever
    is shorter, fixed on a tie."""
    v = F(v)
    if v == 0:
        return "0"
    for digits in range(1, 10):
        sci = "%.*e" % (digits - 1, float(v))
        if single(F(sci)) == v:
            break
    mantissa, exponent = sci.split("e")
    e = int(exponent)
    sign = "-" if mantissa.startswith("-") else ""
    ds = mantissa.lstrip("-").replace(".", "")
    if e >= len(ds) - 1:
        fix = ds + "0" * (e - len(ds) + 1)
    elif e >= 0:
        fix = ds[:e + 1] + "." + ds[e + 1:]
    else:
        fix = "0." + "0" * (-e - 1) + ds
    sci = ds[0] + ("." + ds[1:] if len(ds) > 1 else "") + "e%s%02d" % (
        "-" if e < 0 else "+", abs(e))
    return sign + (fix if len(fix) <= len(sci) else sci)


CASES = {
    "defaults": {},
    "i_rolled_t40": dict(edge=1, tf="40", Lox="9000", Loy="16000"),
    "i_rolled_t50": dict(edge=1, tf="50", Lox="12000", Loy="16000"),
    "box_r54": dict(kind=1),
    "box_r20": dict(kind=1, B="400", H="400", tf="20", tw="20"),
    "tube": dict(kind=2),
    "fa_at_stress": dict(fa="200"),
    "fa_at_bulkling": dict(fa="191.60388"),
    "box_flange_at_limit": dict(kind=1, B="420", tf="10", tw="10"),
    "tube_at_limit": dict(kind=2, H="1000", tf="10"),
    # The flange fails and the web passes: the failing plate is reported first.
    "box_flange_fails": dict(kind=1, B="1000", tf="10", tw="20"),
    "i_flange_fails": dict(B="1000", tf="10", tw="20"),
    "tube_wall_fails": dict(kind=2, H="1000", tf="5"),
    "zero_as": dict(as_="0"),
    "zero_as_zero_P": dict(as_="0", P="0"),
    "zero_fy": dict(fy="0"),
    "zero_fy_box": dict(kind=1, fy="0"),
    "negative_fy": dict(fy="-235"),
    "zero_tf": dict(tf="0"),
    "zero_tf_B": dict(tf="0", B="0"),
    "huge_Lox": dict(Lox="3e38"),
    "comma": dict(sep=",", as_="0,9", fa="204,5"),
}


WHOLE_REPORTS = ["defaults", "i_rolled_t40", "i_rolled_t50", "box_r54", "box_r20",
                 "tube", "fa_at_stress", "fa_at_bulkling", "box_flange_at_limit",
                 "tube_at_limit", "box_flange_fails", "i_flange_fails", "tube_wall_fails",
                 "comma"]


def write_header():
    out = ["// Generated by tests/engine/expected_reports.py cpp > "
           "tests/engine/expected_reports.h",
           "// from the formulas with exact rational arithmetic; do not edit by hand.",
           "#pragma once", "// clang-format off", "",
           "#include <string_view>", "#include <vector>", "",
           "namespace korvane::expected {", "",
           "struct Override {", "  std::string_view field, text;", "};", "",
           "struct Report {", "  std::string_view name;", "  char separator;",
           "  std::vector<Override> overrides;  // on the window's defaults",
           "  std::vector<std::string_view> lines;", "  std::string_view status;",
           "};", "",
           "inline const std::vector<Report> kWholeReports = {"]
    for name in WHOLE_REPORTS:
        over = dict(CASES[name])
        sep = over.pop("sep", ".")
        lines, status, m, err = run(sep=sep, **over)
        assert err is None, name
        pairs = ", ".join('{"%s", "%s"}' % ("as" if k == "as_" else k, v)
                          for k, v in over.items())
        out.append('    {"%s", \'%s\', {%s},' % (name, sep, pairs))
        out.append("     {")
        out += ['         "%s",' % line for line in lines]
        out.append("     },")
        out.append('     "%s"},' % status)
    out += ["};", "", "}  // namespace korvane::expected", ""]
    sys.stdout.write("\n".join(out))


def check_header(path):
    """0 when the header at path is what write_header writes now; else prints
    the first differing line and gives 1."""
    import io
    saved, sys.stdout = sys.stdout, io.StringIO()
    try:
        write_header()
        want = sys.stdout.getvalue()
    finally:
        sys.stdout = saved
    with open(path, encoding="utf-8") as f:
        got = f.read()
    if got == want:
        return 0
    got_lines, want_lines = got.split("\n"), want.split("\n")
    for i, (g, w) in enumerate(zip(got_lines + [""] * len(want_lines),
                                   want_lines + [""] * len(got_lines))):
        if g != w:
            print("%s:%d is %r, the formulas give %r" % (path, i + 1, g, w))
            break
    print("regenerate it: python3 tests/engine/expected_reports.py cpp > " + path)
    return 1


def check_table(path):
    """Every tabulated coefficient, from the formula, at three decimals."""
    bad = 0
    rows = open(path).read().split()[1:]
    for row in rows:
        letter, lam, phi = row.split(",")
        got = fixed(phi_of(F(int(lam)), F(235), letter.upper()), 3)
        if got != phi:
            bad += 1
            print("mismatch", row, got)
    print(len(rows), "entries,", bad, "mismatches")



def main():
    if sys.argv[1:2] == ["table"]:
        check_table(sys.argv[2])
        return
    if sys.argv[1:] == ["phi"]:
        import struct

        def f32(bits):
            return F(struct.unpack("<f", struct.pack("<I", bits))[0])

        def bits(v):
            return struct.unpack("<I", struct.pack("<f", float(v)))[0]

        for letter, centre in [("B", "0.215"), ("C", "1.05"), ("D", "1.05")]:
            c = bits(single(F(centre)))
            for b in (c - 1, c, c + 1):
                ln = f32(b)
                print("%s 0x%08X ln=%.10f phi=0x%08X (%.9f)" % (
                    letter, b, float(ln), bits(phi_of_ln(ln, letter)),
                    float(phi_of_ln(ln, letter))))
        return
    if sys.argv[1:] == ["cpp"]:
        write_header()
        return
    if sys.argv[1:2] == ["check"]:
        sys.exit(check_header(sys.argv[2]))
    for name, over in CASES.items():
        lines, status, m, err = run(**over)
        print("==", name, over)
        for line in lines:
            print('    "%s",' % line)
        print("   status:", status, "error:", err)
        print("   record:", {k: (shortest_single(v) if isinstance(v, F) else v)
                             for k, v in m.items()})


if __name__ == "__main__":
    main()
