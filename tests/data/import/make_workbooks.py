#!/usr/bin/python3
"""Writes the small workbook fixtures of the import tests (run with Debian's
python3 and python3-openpyxl; the generated files are checked in)."""
import os
import zipfile

from openpyxl import Workbook

HERE = os.path.dirname(os.path.abspath(__file__))


def path(name):
    return os.path.join(HERE, name)


def log_sheet(ws, well, names, units, rows):
    ws["A1"] = "LogData"
    if well is not None:
        ws["A2"] = well
    for c, name in enumerate(names, start=1):
        ws.cell(row=3, column=c, value=name)
    for c, unit in enumerate(units, start=1):
        ws.cell(row=4, column=c, value=unit)
    for r, row in enumerate(rows, start=5):
        for c, value in enumerate(row, start=1):
            if value is not None:
                ws.cell(row=r, column=c, value=value)


# Falling depths, a value shown with a thousands separator, a text that is no
# number, an empty cell and the null marker.
wb = Workbook()
ws = wb.active
ws.title = "Log"
log_sheet(ws, "B #1-A", ["DEPT", "GR", "RHOB", "NPHI"], ["m", "GAPI", "KG/M3", "V/V"],
          [[1003, 45.5, 2450, 0.21],
           [1002, 50.25, 2510, "N/A"],
           [1001, 60, None, 0.25],
           [1000, -999.25, 2600, 0.3]])
ws["C5"].number_format = "#,##0"
ws["C6"].number_format = "#,##0.0"
wb.save(path("log_basic.xlsx"))

# The log sheet is the second tab and was active when saved.
wb = Workbook()
notes = wb.active
notes.title = "Notes"
notes["A1"] = "Not the log"
ws = wb.create_sheet("Logs")
log_sheet(ws, "Second Tab Well", ["DEPTH", "GR"], ["FT", "API"],
          [[5000, 10], [5001, 11], [5002, 12]])
wb.active = 1
wb.save(path("log_active_second.xlsx"))

# The same workbook with the notes tab active: not a log sheet.
wb.active = 0
wb.save(path("log_inactive_log_tab.xlsx"))

# Marker with a blank inside.
wb = Workbook()
ws = wb.active
log_sheet(ws, "W", ["DEPTH", "GR"], ["M", "API"], [[1, 2], [2, 3]])
ws["A1"] = "Log Data"
wb.save(path("log_wrong_marker.xlsx"))

# Empty well-name cell: every data row is still read; a long metric unit.
wb = Workbook()
ws = wb.active
log_sheet(ws, None, ["DEPTH", "GR"], ["MTR", "API"], [[10, 1], [11, 2], [12, 3]])
wb.save(path("log_empty_well.xlsx"))

# One data row only.
wb = Workbook()
ws = wb.active
log_sheet(ws, "W", ["DEPTH", "GR"], ["M", "API"], [[10, 1]])
wb.save(path("log_one_row.xlsx"))

# No depth name in A3.
wb = Workbook()
ws = wb.active
log_sheet(ws, "W", [None, "GR"], ["M", "API"], [[10, 1], [11, 2]])
wb.save(path("log_no_depth_name.xlsx"))

# Names in every column A..Z and one more in AA, which is not read; a gap in
# row 3 of a second sheet is tested through the gap file below.
wb = Workbook()
ws = wb.active
names = ["DEPTH"] + ["C%d" % i for i in range(1, 26)] + ["EXTRA"]
units = ["F"] + ["U%d" % i for i in range(1, 26)] + ["UX"]
rows = [[100 + r] + [r * 100 + c for c in range(1, 26)] + [999] for r in range(3)]
log_sheet(ws, "Wide", names, units, rows)
wb.save(path("log_wide.xlsx"))

# An empty name cell in the middle of row 3 ends the names there.
wb = Workbook()
ws = wb.active
log_sheet(ws, "Gap", ["DEPTH", "GR", None, "RT"], ["F", "API", "X", "OHMM"],
          [[1, 2, 3, 4], [2, 3, 4, 5]])
wb.save(path("log_name_gap.xlsx"))

# Formulas as scripts write them, with no stored result (Excel works it out
# when it opens the file): such a cell holds no number.
wb = Workbook()
ws = wb.active
log_sheet(ws, "Formula Well", ["DEPTH", "GR", "RT"], ["FT", "API", "OHMM"],
          [[5000, "=50+1", 10], [5000.5, 45, "=C5*2"], [5001, 46, 12]])
wb.save(path("log_formulas.xlsx"))

# A zip archive that is not a workbook.
with zipfile.ZipFile(path("not_a_workbook.xlsx"), "w") as z:
    z.writestr("readme.txt", "just a zip")

# A minimal workbook written by hand: inline texts, no shared strings, cells
# without addresses, a number in exponent form.
SHEET = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c t="inlineStr"><is><t>logdata</t></is></c></row>
<row r="2"><c t="inlineStr"><is><r><t>Inline </t></r><r><t>Well</t></r></is></c></row>
<row><c t="inlineStr"><is><t>DEPTH</t></is></c><c t="inlineStr"><is><t>GR</t></is></c></row>
<row><c t="inlineStr"><is><t>m</t></is></c><c t="inlineStr"><is><t>API</t></is></c></row>
<row r="5"><c><v>1.5E3</v></c><c><v>7</v></c></row>
<row r="6"><c r="A6"><v>1501</v></c><c r="B6" t="str"><v>8.5</v></c></row>
</sheetData></worksheet>"""
WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Only" sheetId="1" r:id="rId1"/></sheets></workbook>"""
RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
WB_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>"""
TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""
with zipfile.ZipFile(path("log_inline.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", TYPES)
    z.writestr("_rels/.rels", RELS)
    z.writestr("xl/workbook.xml", WORKBOOK)
    z.writestr("xl/_rels/workbook.xml.rels", WB_RELS)
    z.writestr("xl/worksheets/sheet1.xml", SHEET)

# The same with its sheet cut off in the middle of the XML.
with zipfile.ZipFile(path("log_truncated.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", TYPES)
    z.writestr("_rels/.rels", RELS)
    z.writestr("xl/workbook.xml", WORKBOOK)
    z.writestr("xl/_rels/workbook.xml.rels", WB_RELS)
    z.writestr("xl/worksheets/sheet1.xml", SHEET[: len(SHEET) // 2])
