import datetime
import sqlite3
import sys

con = sqlite3.connect(sys.argv[1])
name = "Harlow P-3"
start = datetime.date(2024, 6, 1)
rows = [(start.strftime("%m/%d/%Y"), 0) + (0.0,) * 12]  # start row, 0 days
for day in range(40):
    flowing = day < 20
    oil = 850.0 if flowing else 0.0      # stb/d
    water = 60.0 if flowing else 0.0     # stb/d
    gas = oil * 0.7                      # Mscf/d
    bhp = 2300.0 if flowing else 2460.0  # psi
    cut = water / (oil + water) if flowing else 0.0
    date = (start + datetime.timedelta(days=day)).strftime("%m/%d/%Y")
    rows.append((date, 1, oil, gas, water, bhp - 1900, bhp - 1850, bhp,
                 700.0, water / oil if flowing else 0.0, cut,
                 1 - cut if flowing else 0.0, 0.0, 0.0))
periods = len(rows) - (1 if rows[0][1] == 0 else 0)  # start row: no period
with con:
    (well,) = con.execute(
        "SELECT COALESCE(MAX(ID), 0) + 1 FROM HBQWellNameData").fetchone()
    con.execute("INSERT INTO HBQWellNameData (ID, WellName) VALUES (?, ?)",
                (well, name))
    model, history = f'"ModelWell_{well}"', f'"Well_{well}"'
    con.execute(f"CREATE TABLE {model} "
                "(wfname TEXT, wfmodel INTEGER, wfmisc INTEGER)")
    # Row 2: 0 = oilfield; row 30: the last period, counting the first as 0;
    # row 48: 0 = producer.
    for r in range(50):
        con.execute(f"INSERT INTO {model} VALUES (?, ?, ?)",
                    (f"record {r}", periods - 1 if r == 30 else 0, 0))
    con.execute(f"CREATE TABLE {history} (ProdDate TEXT, IncDays REAL, "
                "IncOilData REAL, IncGasData REAL, IncWaterData REAL, "
                "THPData REAL, CHPData REAL, BHPData REAL, GORData REAL, "
                "WORData REAL, WCutData REAL, OCutData REAL, WGRData REAL, "
                "CGRData REAL)")
    con.executemany(f"INSERT INTO {history} VALUES ({', '.join('?' * 14)})",
                    rows)
con.close()
print(f"{name} added as well {well}")
