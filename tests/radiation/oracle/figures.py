#!/usr/bin/env python3
"""Exact figures of the routine, worked out independently of the C++.

Every operation is done on exact rationals and then rounded, nearest-even, to
the format the routine uses at that point: a 64-bit significand with the x87
extended exponent range, a double, or a single.  Only the cosine, sine and
arctangent come from elsewhere: by default from Python's math module (the C
library's double functions); with --libm HELPER from a helper program that
prints the long-double functions rounded to double (see libm_probe.cpp).

Usage:
  figures.py [--seed N] [--count N] [--libm HELPER] [--format cpp|text]

With --format cpp (the default) it prints the case lines of
tests/radiation/figures_exact_test.cpp.
"""

import argparse
import math
import random
import struct
import subprocess
import sys
from fractions import Fraction


# ---------------------------------------------------------------------------
# Numbers: a finite rational with a sign kept for zero, an infinity, or NaN.

class Num:
    __slots__ = ("kind", "q", "neg")

    def __init__(self, kind, q=Fraction(0), neg=False):
        self.kind = kind      # "fin", "inf" or "nan"
        self.q = q            # the value when finite
        self.neg = neg        # the sign of a zero or an infinity

    @staticmethod
    def of(q):
        q = Fraction(q)
        return Num("fin", q, q < 0)

    def is_nan(self):
        return self.kind == "nan"

    def negative(self):
        return self.neg if self.kind != "fin" or self.q == 0 else self.q < 0

    def __repr__(self):
        if self.kind == "nan":
            return "nan"
        if self.kind == "inf":
            return "-inf" if self.neg else "inf"
        return repr(float(self.q))


NAN = Num("nan")


def inf(neg):
    return Num("inf", neg=neg)


def zero(neg):
    return Num("fin", Fraction(0), neg)


# The three formats: significand bits, smallest normal exponent, and the
# exponent of the first power of two beyond the range.
EXTENDED = (64, -16382, 16384)
DOUBLE = (53, -1022, 1024)
SINGLE = (24, -126, 128)


def round_to(x, fmt):
    """x rounded to the format, nearest-even, overflowing to an infinity."""
    if x.kind != "fin" or x.q == 0:
        return x
    bits, emin, emax = fmt
    q = x.q
    neg = q < 0
    a = -q if neg else q
    # e: the exponent with 2^e <= a < 2^(e+1)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    # the quantum: the value of the significand's last bit (subnormals keep
    # the quantum of the smallest normal exponent)
    quantum_exp = max(e, emin) - (bits - 1)
    scaled = a / (Fraction(2) ** quantum_exp)
    n = scaled.numerator // scaled.denominator
    rest = scaled - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    r = n * Fraction(2) ** quantum_exp
    if r >= Fraction(2) ** emax:
        return inf(neg)
    if r == 0:
        return zero(neg)
    return Num("fin", -r if neg else r, neg)


def rx(x):
    return round_to(x, EXTENDED)


def rd(x):
    return round_to(x, DOUBLE)


def rs(x):
    return round_to(x, SINGLE)


def add_exact(a, b):
    if a.is_nan() or b.is_nan():
        return NAN
    if a.kind == "inf" and b.kind == "inf":
        return a if a.neg == b.neg else NAN
    if a.kind == "inf":
        return a
    if b.kind == "inf":
        return b
    s = a.q + b.q
    if s == 0:
        # round to nearest: an exact zero sum is -0 only for (-0) + (-0)
        both_neg = a.q == 0 and b.q == 0 and a.neg and b.neg
        return zero(both_neg)
    return Num.of(s)


def neg_of(a):
    if a.kind == "nan":
        return a
    if a.kind == "inf":
        return inf(not a.neg)
    if a.q == 0:
        return zero(not a.neg)
    return Num.of(-a.q)


def mul_exact(a, b):
    if a.is_nan() or b.is_nan():
        return NAN
    sign = a.negative() != b.negative()
    a_zero = a.kind == "fin" and a.q == 0
    b_zero = b.kind == "fin" and b.q == 0
    if a.kind == "inf" or b.kind == "inf":
        return NAN if (a_zero or b_zero) else inf(sign)
    if a_zero or b_zero:
        return zero(sign)
    return Num.of(a.q * b.q)


def div_exact(a, b):
    if a.is_nan() or b.is_nan():
        return NAN
    sign = a.negative() != b.negative()
    a_zero = a.kind == "fin" and a.q == 0
    b_zero = b.kind == "fin" and b.q == 0
    if a.kind == "inf":
        return NAN if b.kind == "inf" else inf(sign)
    if b.kind == "inf":
        return zero(sign)
    if b_zero:
        return NAN if a_zero else inf(sign)
    if a_zero:
        return zero(sign)
    return Num.of(a.q / b.q)


# Extended arithmetic: one exact operation, one rounding to 64 bits.
def xadd(a, b):
    return rx(add_exact(a, b))


def xsub(a, b):
    return rx(add_exact(a, neg_of(b)))


def xmul(a, b):
    return rx(mul_exact(a, b))


def xdiv(a, b):
    return rx(div_exact(a, b))


def less(a, b):
    if a.is_nan() or b.is_nan():
        return False
    return key(a) < key(b)


def less_equal(a, b):
    if a.is_nan() or b.is_nan():
        return False
    return key(a) <= key(b)


def key(a):
    """An ordering key for comparisons of non-NaN values."""
    if a.kind == "inf":
        return (-1, 0) if a.neg else (1, 0)
    return (0, a.q)


# ---------------------------------------------------------------------------
# Constants and conversions.

def single_const(text):
    return rs(Num.of(Fraction(text)))


def double_const(text):
    return rd(Num.of(Fraction(text)))


def to_float(x):
    """A value that is exactly a double, as a Python float."""
    if x.kind == "nan":
        return math.nan
    if x.kind == "inf":
        return -math.inf if x.neg else math.inf
    if x.q == 0:
        return -0.0 if x.neg else 0.0
    f = float(x.q)
    assert Fraction(f) == x.q, "not a double"
    return f


def from_float(f):
    if math.isnan(f):
        return NAN
    if math.isinf(f):
        return inf(f < 0)
    if f == 0:
        return zero(math.copysign(1.0, f) < 0)
    return Num.of(Fraction(f))


def single_bits(x):
    """The bits of a value that is exactly a single."""
    f = to_float(x)
    packed = struct.pack("<f", f)
    assert struct.unpack("<f", packed)[0] == f or math.isnan(f), "not a single"
    return struct.unpack("<I", packed)[0]


# ---------------------------------------------------------------------------
# The mathematical functions.  Their arguments are doubles.

class MathLibrary:
    """cos, sin and atan of a double, giving a double."""

    def cos(self, x):
        return from_float(math.cos(to_float(x)))

    def sin(self, x):
        return from_float(math.sin(to_float(x)))

    def atan(self, x):
        return from_float(math.atan(to_float(x)))


class HelperLibrary:
    """The same functions taken from a helper program: one request per line
    ("cos HEX"), one hex double per line back."""

    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)
        self.cache = {}

    def call(self, name, x):
        f = to_float(x)
        request = "%s %s" % (name, f.hex())
        if request not in self.cache:
            self.proc.stdin.write(request + "\n")
            self.proc.stdin.flush()
            self.cache[request] = float.fromhex(self.proc.stdout.readline().strip())
        return from_float(self.cache[request])

    def cos(self, x):
        return self.call("cos", x)

    def sin(self, x):
        return self.call("sin", x)

    def atan(self, x):
        return self.call("atan", x)


def sqrt_extended(x):
    """The square root of a positive double, rounded to 64 bits."""
    assert x.kind == "fin" and x.q > 0
    q = x.q
    # m = q * 2^s, an integer of at least 400 bits (s even), so that its
    # integer root r has far more than the 65 bits that rounding looks at
    s = q.denominator.bit_length() + max(0, 400 - q.numerator.bit_length())
    s += s % 2
    scaled = q * Fraction(2) ** s
    assert scaled.denominator == 1
    m = scaled.numerator
    r = math.isqrt(m)
    # the root lies in [r, r + 1); keep the rest as a fraction for rounding
    if r * r == m:
        exact = Fraction(r)
    else:
        # r + 1/2 is never exactly the root; a quarter step decides rounding
        # well enough because r has far more than 65 bits
        exact = Fraction(r) + Fraction(1, 4)
    return rx(Num.of(exact / Fraction(2) ** (s // 2)))


def power(base, exponent):
    """power with the exponents 2, 3, 4 and one half only."""
    x = rd(base)
    if exponent == Fraction(1, 2):
        if x.kind == "fin" and x.q < 0:
            raise ValueError("error 5")
        if x.kind != "fin" or x.q == 0:
            raise NotImplementedError("power of a special value")
        return sqrt_extended(x)
    n = int(exponent)
    assert n in (2, 3, 4)
    if x.kind != "fin":
        raise NotImplementedError("power of a special value")
    p = Num.of(abs(x.q))
    r = p if n & 1 else Num.of(1)
    bit = 2
    while bit <= n:
        p = xmul(p, p)
        if n & bit:
            r = xmul(r, p)
        bit <<= 1
    if x.q < 0 and n % 2 == 1:
        r = neg_of(r)
    return r


# ---------------------------------------------------------------------------
# The routine's statements, one entry.

DAYS_BEFORE_MONTH = [0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365]


def round_half_even(x):
    q = x.q
    n = q.numerator // q.denominator
    rest = q - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return n


def parse_simple_number(text):
    """The numeric value of the decimal texts this table uses (an optional
    sign, digits, an optional point and digits), as the nearest extended.
    Anything else is rejected, not guessed at."""
    t = text.replace(" ", "")
    if t == "":
        return Num.of(0)
    sign = 1
    if t[0] in "+-":
        sign = -1 if t[0] == "-" else 1
        t = t[1:]
    whole, point, fraction = t.partition(".")
    if not (whole + fraction).isdigit() or not whole + fraction:
        raise ValueError("time text outside this table's simple forms: %r" % text)
    return rx(Num.of(sign * Fraction(whole + "." + fraction if point else whole)))


# A deliberate fault, for showing which cases expose it: "24a" and "24b"
# keep statement 24's first or second partial sum in extended, "42p1" and
# "42p2" statement 42's products, "44a" to "44c" statement 44's partial sums,
# "54" the numerator of statement 54; "45" holds statement 45's partial in
# double.  None: the routine as it should be.
MUTANT = None


def rd_unless(point, x):
    return x if MUTANT == point else rd(x)


def run(month, day, time_text, measured, lib):
    """All values of one run with one entry.  month, day and measured are
    decimal texts that the test types; each must be exactly a single."""
    v = {}
    S = single_const
    D = double_const

    month_v = S(month)
    day_v = S(day)
    g = S(measured)
    for text, val in ((month, month_v), (day, day_v), (measured, g)):
        assert val.q == Fraction(text), "input %r is not exactly a single" % text

    pi = S("3.141592")                                              # 2
    index = round_half_even(month_v)                                 # 19
    entry = Num.of(DAYS_BEFORE_MONTH[index] if 0 <= index <= 13 else 0)
    day_number = rs(xadd(xadd(entry, day_v), S("0.5")))
    day_angle_step = rs(xdiv(xadd(pi, pi), S("365")))               # 20
    day_angle = rs(xmul(day_angle_step, day_number))                 # 21
    t = day_angle
    latitude = rs(xdiv(xmul(pi, D("36.2")), D("180")))              # 22
    longitude = S("139.26")                                         # 23

    t1 = rd(t)
    t2 = rd(xadd(t, t))
    t3 = rd(xmul(t, S("3")))
    cos1, cos2, cos3 = lib.cos(t1), lib.cos(t2), lib.cos(t3)
    sin1, sin2, sin3 = lib.sin(t1), lib.sin(t2), lib.sin(t3)

    a = rd_unless("24a", xsub(D("0.33281"), xmul(D("22.984"), cos1)))  # 24
    b = rd_unless("24b", xsub(a, xmul(D("0.3499"), cos2)))
    c = xsub(b, xmul(D("0.1398"), cos3))
    declination_cosine_series = rs(xdiv(xmul(c, pi), D("180")))

    a = rd(xmul(D("3.7872"), sin1))                                  # 25
    b = rd(xadd(a, xmul(D("0.0325"), sin2)))
    c = xadd(b, xmul(D("0.07187"), sin3))
    declination_sine_series = rs(xdiv(xmul(c, pi), D("180")))

    declination = rs(xadd(declination_cosine_series, declination_sine_series))  # 26

    a = rd(xmul(D("0.0072"), cos1))                                  # 27
    b = rd(xsub(a, xmul(D("0.0528"), cos2)))
    equation_of_time_cosine_series = rs(xsub(b, xmul(D("0.0012"), cos3)))

    a = rd(xmul(D("-0.1229"), sin1))                                 # 28
    b = rd(xsub(a, xmul(D("0.1565"), sin2)))
    equation_of_time_sine_series = rs(xsub(b, xmul(D("0.0041"), sin3)))

    equation_of_time = rs(xadd(equation_of_time_cosine_series,       # 29
                               equation_of_time_sine_series))

    colon = time_text.find(":") + 1                                  # 34
    count = colon - 1                                                # 35
    left = time_text[:max(0, count)]
    clock_hour = rs(parse_simple_number(left))
    clock_minute = rs(parse_simple_number(time_text[-2:]))   # 36
    clock_minutes = rs(xadd(xmul(clock_hour, S("60")), clock_minute))  # 37
    clock_hours = rs(xdiv(clock_minutes, S("60")))                   # 38
    true_solar_time = rs(xadd(xadd(clock_hours,                      # 40
                                   xdiv(xsub(longitude, S("135")), S("15"))),
                              equation_of_time))
    hour_angle = rs(xdiv(xmul(xsub(xmul(true_solar_time, S("15")),   # 41
                                   S("180")), pi), S("180")))

    p1 = rd_unless("42p1", xmul(lib.sin(latitude), lib.sin(declination)))  # 42
    p2 = rd_unless("42p2", xmul(lib.cos(latitude), lib.cos(declination)))
    sine_altitude = rs(xadd(xmul(lib.cos(hour_angle), p2), p1))

    s = sine_altitude                                                # 43
    root = power(xsub(Num.of(1), power(s, 2)), Fraction(1, 2))
    q = rd(xdiv(s, root))
    solar_altitude = rs(lib.atan(q))

    a = rd_unless("44a", xadd(D("1.00011"), xmul(D("0.034221"), cos1)))  # 44
    b = rd_unless("44b", xadd(a, xmul(D("0.00128"), sin1)))
    c = rd_unless("44c", xadd(b, xmul(D("0.000719"), cos2)))
    d = xadd(c, xmul(D("0.000077"), sin2))
    distance_ratio = rs(power(d, Fraction(1, 2)))

    sin_h = lib.sin(rd(solar_altitude))                              # 45
    held = xmul(power(distance_ratio, 2), Num.of(1367))
    if MUTANT == "45":
        held = rd(held)
    extraterrestrial_irradiance = rs(xmul(held, sin_h))

    k = xdiv(g, extraterrestrial_irradiance)
    if less(k, S("0.22")):                                           # 46
        clearness_range = 1
        diffuse_irradiance = rs(xmul(g, xsub(Num.of(1),              # 47
                                             xmul(k, D("0.09")))))
    elif less_equal(k, S("0.8")):                                    # 48
        clearness_range = 2
        p = xsub(D("0.9511"), xmul(k, D("0.1604")))                  # 49
        p = xadd(p, xmul(power(k, 2), D("4.388")))
        p = xsub(p, xmul(power(k, 3), D("16.638")))
        p = xadd(p, xmul(power(k, 4), D("12.366")))
        diffuse_irradiance = rs(xmul(p, g))
    else:
        clearness_range = 3
        diffuse_irradiance = rs(xmul(g, D("0.165")))                 # 51

    numerator = rd_unless("54", xsub(g, diffuse_irradiance))         # 54
    beam_normal_irradiance = rs(xdiv(numerator, sin_h))

    for name in ALL_FIELDS:
        v[name] = locals()[name]
    v["clearness_range"] = clearness_range
    return v


ALL_FIELDS = ["day_number", "day_angle", "latitude", "declination_cosine_series",
              "declination_sine_series", "declination",
              "equation_of_time_cosine_series", "equation_of_time_sine_series",
              "equation_of_time", "clock_hours", "true_solar_time", "hour_angle",
              "sine_altitude", "solar_altitude", "distance_ratio",
              "extraterrestrial_irradiance", "diffuse_irradiance",
              "beam_normal_irradiance"]

FIELDS = ["day_number", "day_angle", "declination_cosine_series",
          "declination_sine_series", "declination",
          "equation_of_time_cosine_series", "equation_of_time_sine_series",
          "equation_of_time",
          "true_solar_time", "hour_angle", "sine_altitude", "solar_altitude",
          "distance_ratio", "extraterrestrial_irradiance", "diffuse_irradiance",
          "beam_normal_irradiance"]


# ---------------------------------------------------------------------------
# The cases.

DAYS_IN_MONTH = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]

# The worked examples, the ends of the year and a few odd dates.
FIXED_CASES = [
    ("6", "21", "12:00", "900"),
    ("6", "21", "0:00", "100"),
    ("6", "21", "0:00", "0"),
    ("6", "21", "0:00", "-100"),
    ("6", "21", "0:00", "-5000"),
    ("6", "21", "12:00", "0"),
    ("6", "21", "12:00", "-100"),
    ("6", "21", "12:00", "1100"),
    ("1", "1", "12:00", "500"),
    ("1", "1", "9:30", "300"),
    ("12", "31", "15:45", "250"),
    ("12", "21", "12:00", "600"),
    ("13", "1", "12:00", "500"),
    ("0", "1", "12:00", "500"),
    ("2", "29", "10:15", "700"),
    ("3", "1", "10:15", "700"),
    ("1", "400", "13:00", "800"),
    ("11", "1", "6:30", "20"),
]


# Inputs that expose a changed rounding point, found by search.py with
# find_witnesses.cpp and confirmed here (python3 figures.py --check-witnesses).
# Without them no case of the table would: such a change moves a stored single
# only for about one input in 2^30, except near a cancellation.  No input was
# found for statement 44 nor for the first partial sum of statement 24: every
# day angle from 0.02 to 1E6 was tried, and part of those beyond.
WITNESS_CASES = [
    # sunrise, where sine_altitude nearly cancels: statement 42's products
    ("42p1 42p2", ("1", "15", "6.96800136566162109375:00", "50")),
    ("42p1 42p2", ("11", "1", "6.179038524627685546875:00", "50")),
    # huge measurements before sunrise, where the numerator of statement 54
    # needs more than 53 bits
    ("54", ("2", "20", "22:00", "3082397010708398080")),
    ("54", ("3", "20", "22:00", "470294074188890112")),
    # a morning entry whose statement 45 partial, held in double, moves the
    # stored extraterrestrial irradiance
    ("45", ("4", "7", "9.01848888397216796875:00", "500")),
    # a day angle of about 3.09E7 (month 1 uses entry 0 as well), exposing
    # statement 24's second partial sum
    ("24b", ("1", "1795883264", "12:00", "500")),
]


def seeded_cases(seed, count, lib):
    """Dates, times and measurements spread over the year, the day and the
    three ranges of the clearness index (the measurement is chosen from the
    case's own extraterrestrial irradiance, so every range is met), with the
    sun on both sides of the horizon and negative and zero measurements."""
    rnd = random.Random(seed)
    cases = []
    wanted = ["first", "second", "third", "below", "negative", "zero"]
    for i in range(count):
        month = rnd.randint(1, 12)
        day = rnd.randint(1, DAYS_IN_MONTH[month - 1])
        kind = wanted[i % len(wanted)]
        if kind == "below":
            hour = rnd.choice([0, 1, 2, 3, 21, 22, 23])
        else:
            hour = rnd.randint(7, 16)
        minute = rnd.randint(0, 59)
        time_text = "%d:%02d" % (hour, minute)
        probe = run(str(month), str(day), time_text, "1", lib)
        eti = float(probe["extraterrestrial_irradiance"].q)
        if kind == "first":
            g = round(rnd.uniform(0.01, 0.21) * eti)
        elif kind == "second":
            g = round(rnd.uniform(0.23, 0.79) * eti)
        elif kind == "third":
            g = round(rnd.uniform(0.81, 1.2) * eti)
        elif kind == "below":
            # below the horizon eti < 0: a positive measurement takes the
            # first range, a negative one the second or the third
            assert eti < 0, (month, day, time_text)
            g = rnd.choice([rnd.randint(1, 300),
                            round(rnd.uniform(0.23, 0.79) * eti),
                            round(rnd.uniform(0.81, 20.0) * eti), 0])
        elif kind == "negative":
            g = -rnd.randint(1, 400)
        else:
            g = 0
        cases.append((str(month), str(day), time_text, str(g)))
    return cases


def hex_bits(x):
    return "0x%08x" % single_bits(x)


def describe(x):
    f = to_float(x)
    return repr(f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=20240601)
    parser.add_argument("--count", type=int, default=36)
    parser.add_argument("--libm", help="helper program for cos, sin and atan")
    parser.add_argument("--format", choices=["cpp", "text"], default="cpp")
    parser.add_argument("--check-witnesses", action="store_true",
                        help="show that each witness case exposes its fault")
    args = parser.parse_args()

    lib = HelperLibrary(args.libm) if args.libm else MathLibrary()
    if args.check_witnesses:
        global MUTANT
        failures = 0
        for faults, case in WITNESS_CASES:
            for fault in faults.split():
                MUTANT = None
                good = run(*case, lib)
                MUTANT = fault
                bad = run(*case, lib)
                moved = [n for n in FIELDS if single_bits(good[n]) != single_bits(bad[n])]
                print(fault, case, moved or "NOT EXPOSED")
                failures += not moved
        MUTANT = None
        return 1 if failures else 0
    cases = FIXED_CASES + [case for _, case in WITNESS_CASES] + \
        seeded_cases(args.seed, args.count, lib)
    for month, day, time_text, measured in cases:
        v = run(month, day, time_text, measured, lib)
        if args.format == "text":
            print("%s/%s %s %s range %d" % (month, day, time_text, measured,
                                             v["clearness_range"]))
            for name in FIELDS:
                print("  %-28s %s %s" % (name, hex_bits(v[name]), describe(v[name])))
        else:
            bits = ", ".join(hex_bits(v[name]) for name in FIELDS)
            print('    {"%s", "%s", "%s", "%s", %d, {%s}},' % (
                month, day, time_text, measured, v["clearness_range"], bits))


if __name__ == "__main__":
    sys.exit(main())
