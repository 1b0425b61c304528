#!/usr/bin/env python3
"""Every day of 1949..2030: a summer day of the program (listed by summer_days) exactly
when the system's tz database (Debian's tzdata, through Python's zoneinfo) puts that
day's noon in Asia/Jerusalem on summer time, ahead of the standard UTC+2."""
import subprocess
import sys
from datetime import date, datetime, timedelta
from zoneinfo import ZoneInfo

jerusalem = ZoneInfo("Asia/Jerusalem")
expected = set()
day = date(1949, 1, 1)
while day <= date(2030, 12, 31):
    noon = datetime(day.year, day.month, day.day, 12, tzinfo=jerusalem)
    if noon.utcoffset() > timedelta(hours=2):
        expected.add(day.isoformat())
    day += timedelta(days=1)

listed = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
got = set(listed.split())
missing = sorted(expected - got)
extra = sorted(got - expected)
for name, days in (("summer in tzdata, not in the program", missing),
                   ("summer in the program, not in tzdata", extra)):
    if days:
        print(f"FAIL {len(days)} days {name}: {', '.join(days[:10])}")
if missing or extra:
    sys.exit(1)
print(f"{len(expected)} summer days of 1949-2030 agree with tzdata")
