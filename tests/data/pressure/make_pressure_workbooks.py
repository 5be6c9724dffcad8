#!/usr/bin/python3
"""Writes the workbook fixtures of the pressure-point import tests (run with
Debian's python3 and python3-openpyxl; the generated files are checked in)."""
import os

from openpyxl import Workbook

HERE = os.path.dirname(os.path.abspath(__file__))


def path(name):
    return os.path.join(HERE, name)


# Title rows above the data; depths in B and pressures in D from row 5 to 24,
# row 25 empty. Row 10 holds a negative pressure, row 11 a negative depth,
# row 12 a zero pressure.
wb = Workbook()
ws = wb.active
ws.title = "RFT"
ws["A1"] = "Formation pressures"
ws["B4"] = "Depth"
ws["D4"] = "Pressure"
for i in range(20):
    r = 5 + i
    ws.cell(row=r, column=2, value=5000 + 10 * i)
    ws.cell(row=r, column=4, value=2000 + 4.5 * i)
ws["D10"] = -20
ws["B11"] = -5060
ws["D12"] = 0
ws["B30"] = 9999  # after the gap: never read
ws["D30"] = 9999
wb.save(path("pressure_basic.xlsx"))

# The points are on the second tab, which was active when saved; the first
# tab holds other numbers in the same cells.
wb = Workbook()
other = wb.active
other.title = "Other"
for r in range(1, 6):
    other.cell(row=r, column=1, value=111)
    other.cell(row=r, column=2, value=222)
ws = wb.create_sheet("Points")
for i, (d, p) in enumerate([(1500, 700), (1600, 745), (1700, 790)], start=1):
    ws.cell(row=i, column=1, value=d)
    ws.cell(row=i, column=2, value=p)
wb.active = 1
wb.save(path("pressure_second_tab.xlsx"))

# 5002 points from row 1: one more than the store holds.
wb = Workbook()
ws = wb.active
for r in range(1, 5003):
    ws.cell(row=r, column=1, value=1000 + r)
    ws.cell(row=r, column=2, value=500 + 0.4 * r)
wb.save(path("pressure_too_many.xlsx"))

# Depths in A and pressures in B as an engineer's sheet may hold them: numbers,
# texts that are numbers, texts that are not (a thousands separator, a unit, a
# note) and an error value. Each odd cell has a row of its own.
wb = Workbook()
ws = wb.active
rows = [
    (1000, 500),
    (1010, 504),
    ("5,150.5", 510),
    (1030, "2 250 psi"),
    ("n/a", 520),
    (1050, "n/a"),
    (" 1060 ", "530.5"),
    ("1.07e3", "+535"),
    (1080, "#N/A"),
]
for r, (d, p) in enumerate(rows, start=1):
    ws.cell(row=r, column=1, value=d)
    ws.cell(row=r, column=2, value=p)
wb.save(path("pressure_text_cells.xlsx"))
