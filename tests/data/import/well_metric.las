~Version Information
 VERS.                  2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0
 WRAP.                  NO  : ONE LINE PER DEPTH STEP
~Well Information
#MNEM.UNIT        DATA                 : DESCRIPTION
 STRT.M          1503.0000             : START DEPTH
 STOP.M          1500.0000             : STOP DEPTH
 STEP.M            -1.0000             : STEP
 NULL.           -999.2500             : NULL VALUE
 COMP.           WELLCO ENERGY         : COMPANY
 WELL.           B #1-A                : WELL
 FLD .           NORTH FIELD           : FIELD
 LOC .           12-34-56              : LOCATION
~Curve Information
#MNEM.UNIT        API CODE             : CURVE DESCRIPTION
 DEPT.M                                : 1  DEPTH
 GR  .GAPI                             : 2  GAMMA RAY
 DT  .US/M                             : 3  SONIC TRANSIT TIME
 RHOB.K/M3                             : 4  BULK DENSITY
 NPHI.V/V                              : 5  NEUTRON POROSITY
 RT  .ohm.m                            : 6  DEEP RESISTIVITY
~Parameter Information
 BHT .DEGC        35.5                 : BOTTOM HOLE TEMPERATURE
~A  DEPTH     GR       DT      RHOB     NPHI     RT
 1503.0000  45.2000  300.0000  2450.0000  0.2100  12.5000
 1502.0000  50.1000  310.0000  2480.0000  0.2200  10.0000
 1501.0000  60.0000  320.0000  -999.2500  0.2500   8.0000
 1500.0000  75.5000  330.0000  2600.0000  0.3000   5.5000
