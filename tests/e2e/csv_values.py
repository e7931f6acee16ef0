"""Compares a CSV file of qzm with its results files: the same races, horses and values.

    csv_values.py CSV DISTANCE RESULTS_FILE...

CSV is read by Python's csv module (or, with --csvjson, is the JSON that csvkit's csvjson made of
it); each results file is a race report in code page 437. The CSV must hold the header once and then
the rows of the results files' races in their order, each with today's distance code DISTANCE."""
import csv
import json
import sys

HEADER = ["Track", "Date", "Race No.", "Distance Code", "Distance", "Horse", "Ability Points 1",
          "Ability Points 2", "Early Speed Points", "Form Points", "Form Rating"]
DISTANCES = ["4 1/2 furlongs", "5 furlongs", "5 1/2 furlongs", "6 furlongs", "6 1/2 furlongs", "7 furlongs",
             "1 mile", "1 mile 70 yds.", "1 1/16 miles", "1 1/8 miles", "1 1/4 miles", "1 1/2 miles"]


def slot(points):
    """A slot of the report as the CSV holds it: the cards rate no race of 0 points, so a 0 there is a
    slot without a race, which the CSV leaves empty."""
    return "" if points == "0" else points


def report_rows(path, distance):
    """The rows that a race report shows, as the CSV should hold them."""
    lines = open(path, "rb").read().decode("cp437").split("\r\n")
    track = lines[4][11:].removeprefix("Track:     ")
    date = lines[5][11:].removeprefix("Date:      ")
    race = lines[6][11:].removeprefix("Race No.: ").strip()
    rows = []
    for line in lines[12:]:
        if not line:
            break
        rows.append([track, date, race, distance, DISTANCES[int(distance) - 1], line[17:37].rstrip(),
                     slot(line[37:41].strip()), slot(line[41:45].strip()), line[45:51].strip(), line[51:65].strip(),
                     line[65:67].strip()])
    return rows


def main():
    arguments = sys.argv[1:]
    as_json = arguments[0] == "--csvjson"
    if as_json:
        arguments = arguments[1:]
    csv_path, distance, reports = arguments[0], arguments[1], arguments[2:]
    if as_json:
        records = json.load(open(csv_path, encoding="utf-8"))
        # An empty field is a value left out (null) there.
        rows = [HEADER] + [["" if record[name] is None else record[name] for name in HEADER] for record in records]
    else:
        with open(csv_path, encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f, strict=True))
    expected = [HEADER] + [row for report in reports for row in report_rows(report, distance)]
    if rows != expected:
        print("the CSV file holds:")
        for row in rows:
            print("  ", row)
        print("the results files show:")
        for row in expected:
            print("  ", row)
        return 1
    return 0


sys.exit(main())
