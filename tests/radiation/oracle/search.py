#!/usr/bin/env python3
"""Finds inputs that expose a changed rounding point (see find_witnesses.cpp)
and checks each one with the exact oracle of figures.py, with and without
the fault.  Prints the confirmed cases as lines for figures.WITNESS_CASES.

Usage: search.py FINDER LIBM_PROBE {entry|beam|eti|angles LO HI}
"""

import math
import struct
import subprocess
import sys

import figures as F


def exact_decimal(f):
    """The exact decimal text of a double (every single and double has one)."""
    from fractions import Fraction
    q = Fraction(f)
    if q.denominator == 1:
        return str(q.numerator)
    sign = "-" if q < 0 else ""
    q = abs(q)
    whole = q.numerator // q.denominator
    rest = q - whole
    digits = ""
    while rest:
        rest *= 10
        digits += str(rest.numerator // rest.denominator)
        rest -= rest.numerator // rest.denominator
    return "%s%d.%s" % (sign, whole, digits)


def exposes(case, fault, lib):
    F.MUTANT = None
    good = F.run(*case, lib)
    F.MUTANT = fault
    bad = F.run(*case, lib)
    F.MUTANT = None
    return [n for n in F.ALL_FIELDS if F.single_bits(good[n]) != F.single_bits(bad[n])]


def finder(path, *args):
    out = subprocess.run([path] + [str(a) for a in args], check=True,
                         capture_output=True, text=True).stdout
    return [(line.split()[0], float.fromhex(line.split()[1])) for line in out.splitlines()]


def day_values(month, day, lib):
    v = F.run(month, day, "12:00", "500", lib)
    return v


def crossings(v):
    """Clock hours near sunrise and sunset for the date's values."""
    decl = F.to_float(v["declination"])
    eot = F.to_float(v["equation_of_time"])
    lat = F.to_float(v["latitude"])
    cos_ha = -math.sin(lat) * math.sin(decl) / (math.cos(lat) * math.cos(decl))
    ha = math.acos(cos_ha)
    pi = 3.1415920257568359375
    out = []
    for sign in (-1, 1):
        tst = (sign * ha * 180 / pi + 180) / 15
        out.append(tst - 0.2839996337890625 - eot)
    return out


def main():
    finder_path, probe, mode = sys.argv[1:4]
    lib = F.HelperLibrary(probe)
    found = {}
    if mode == "entry":
        for month in range(1, 13):
            for day in (1, 8, 15, 22):
                v = day_values(str(month), str(day), lib)
                args = ["3.141592", "139.26"] + [F.to_float(v[n]).hex() for n in
                        ("equation_of_time", "latitude", "declination", "distance_ratio")]
                for ch in crossings(v):
                    for fault, x in finder(finder_path, "entry", *args, ch - 0.02, ch + 0.02):
                        if fault in found and len(found[fault]) >= 2:
                            continue
                        case = (str(month), str(day), exact_decimal(x) + ":00", "50")
                        diff = exposes(case, fault, lib)
                        if diff:
                            found.setdefault(fault, []).append(case)
                            print(fault, case, diff, flush=True)
    elif mode == "beam":
        entries = [(str(m), str(d), "%d:00" % h, "1") for m in range(1, 13)
                   for d in (5, 20) for h in (1, 22)]
        for case in entries:
            if len(found.get("54", [])) >= 2:
                break
            v = F.run(*case, lib)
            eti = F.to_float(v["extraterrestrial_irradiance"])
            sin_h = F.to_float(lib.sin(F.rd(v["solar_altitude"])))
            for fault, g in finder(finder_path, "beam", eti.hex(), sin_h.hex(), "1e12", "1e19"):
                if len(found.get(fault, [])) >= 2:
                    break
                c = case[:3] + (exact_decimal(g),)
                diff = exposes(c, fault, lib)
                if diff:
                    found.setdefault(fault, []).append(c)
                    print(fault, c, diff, flush=True)
    elif mode == "eti":
        for month in range(1, 13):
            for day in range(1, 29, 3):
                if found.get("45"):
                    break
                v = day_values(str(month), str(day), lib)
                args = ["3.141592", "139.26"] + [F.to_float(v[n]).hex() for n in
                        ("equation_of_time", "latitude", "declination", "distance_ratio")]
                sunrise, sunset = crossings(v)
                for fault, x in finder(finder_path, "entry", *args, sunrise, sunset):
                    if fault != "45":
                        continue
                    case = (str(month), str(day), exact_decimal(x) + ":00", "500")
                    diff = exposes(case, fault, lib)
                    if diff:
                        found.setdefault(fault, []).append(case)
                        print(fault, case, diff, flush=True)
                        break
    elif mode == "angles":
        # day angles in [LO, HI); each is reached by month 1 and a day whose
        # day number times the step rounds to it
        lo, hi = sys.argv[4:6]
        step = F.rs(F.xdiv(F.xadd(F.single_const("3.141592"), F.single_const("3.141592")),
                           F.single_const("365")))
        for fault, t in finder(finder_path, "angles", lo, hi):
            near = struct.unpack("<I", struct.pack("<f", t / float(step.q)))[0]
            for b in range(near - 8, near + 9):
                day = struct.unpack("<f", struct.pack("<I", b))[0]
                case = ("1", exact_decimal(day), "12:00", "500")
                if F.to_float(F.run(*case, lib)["day_angle"]) == t and exposes(case, fault, lib):
                    print(fault, case, flush=True)
                    break
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
