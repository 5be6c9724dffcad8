#!/usr/bin/env python3
"""Seeds of the workbook_parts target from the workbook fixtures: each sheet of
each fixture with its shared strings, separated by a NUL byte (the target fills
in the other parts)."""
import pathlib
import zipfile

root = pathlib.Path(__file__).resolve().parent.parent
out = root / "fuzz" / "seeds" / "workbook_parts"
out.mkdir(parents=True, exist_ok=True)
for book in sorted((root / "tests" / "data" / "import").glob("*.xlsx")):
    try:
        z = zipfile.ZipFile(book)
    except zipfile.BadZipFile:
        continue
    names = z.namelist()
    shared = z.read("xl/sharedStrings.xml") if "xl/sharedStrings.xml" in names else b""
    for name in names:
        if name.startswith("xl/worksheets/") and name.endswith(".xml"):
            seed = z.read(name) + b"\0" + shared
            (out / f"{book.stem}_{pathlib.Path(name).stem}").write_bytes(seed)
