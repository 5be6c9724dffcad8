#!/usr/bin/env python3
"""Writes and reads log-model records in a tools database with Python's own
sqlite3 module, as another program sharing the file would.

  model_interop.py write DB   stores the model of well "Py-1, east" in JRWModel_Py_1__east
  model_interop.py read DB T  prints the record of table T as JSON (texts with
                              their commas back, numbers as Python reads them)
"""
import json
import sqlite3
import sys

MARK = "_#x_"


def esc(text):
    return text.replace(",", MARK)


def write(path):
    las = [0.0] * 101
    for j in range(10, 20):
        las[j] = -99.0
    las[1] = 2.0     # curves
    las[4] = 3.0     # rows
    las[10] = 0.0    # depth column
    las[11] = 1.0    # gamma ray column
    las[17] = 2.0    # Rt column
    las[24] = 1.0
    las[25] = 2.65
    params = [0.1 * (p + 1) for p in range(30)]
    params[25] = 1.0  # shale model
    intervals = []
    for k in range(7):
        intervals += [1000.0 + k if k else 0.0, 1001.5 + k if k else 0.0, 0.05 if k else 0.0]
    fields = ["JRW_2", "Oilfield", esc("Py-1, east"), esc("Lot 7, block 2"), "Field", "Zone",
              repr(12.5), "2026-12-13", esc("first line, with comma\r\nsecond line")]
    fields += [repr(v) for v in params]
    fields += [repr(v) for v in intervals]
    fields += [repr(v) for v in las]
    fields += [esc(n) for n in ["DEPT", "GR", "ILD,deep"]]
    fields += [esc(u) for u in ["FT", "GAPI", "OHMM"]]
    rows = [[1000.0, 45.25, 1e-07], [1000.5, 0.1 + 0.2, 123456.789], [1001.0, -3.5, 2.5e+22]]
    for row in rows:
        fields += [repr(v) for v in row]
    record = ",".join(fields).encode("utf-8")
    con = sqlite3.connect(path)
    con.execute('DROP TABLE IF EXISTS "JRWModel_Py_1__east"')
    con.execute('CREATE TABLE "JRWModel_Py_1__east" (ID INTEGER NOT NULL, QMWWellName TEXT, Model TEXT, '
                'PRIMARY KEY(ID))')
    con.execute('INSERT INTO "JRWModel_Py_1__east" (QMWWellName, Model) VALUES (?, ?)',
                ("Py-1, east", sqlite3.Binary(record)))
    con.commit()
    con.close()


def read(path, table):
    con = sqlite3.connect(path)
    name, blob = con.execute('SELECT QMWWellName, Model FROM "%s" WHERE ID = 1' % table.replace('"', '""')).fetchone()
    con.close()
    fields = bytes(blob).decode("utf-8").split(",")
    n = int(float(fields[61]))
    rows = int(float(fields[64]))
    names = [f.replace(MARK, ",") for f in fields[161:162 + n]]
    units = [f.replace(MARK, ",") for f in fields[162 + n:163 + 2 * n]]
    samples = [float(f) for f in fields[163 + 2 * n:]]
    out = {
        "name": name,
        "tag": fields[0],
        "units_word": fields[1],
        "well": fields[2].replace(MARK, ","),
        "comments": fields[8].replace(MARK, ","),
        "fields": len(fields),
        "curves": n,
        "rows": rows,
        "names": names,
        "units": units,
        "samples": [repr(v) for v in samples],
    }
    print(json.dumps(out))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2])
    else:
        read(sys.argv[2], sys.argv[3])
