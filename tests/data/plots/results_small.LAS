~VERSION INFORMATION
VERS.    2.0
WRAP.    NO
~WELL INFORMATION
#MNEM.UNIT    DATA
#----- -----  ----------
STRT    .F    1234.5000
STOP    .F    12345678.2500
STEP    .F    0.5000
NULL    .     -999.25
WELL    .     Well #1/A
FLD     .      North, Field
LOC     .      Sec 12 T4N
~C
#MNEM              UNIT
#----------  ---------------
DEPT         .F
Vsh          .DEC
PHI          .DEC
Sw           .DEC
Pay          .F
Gas Flag     .DEC
Permeability .MD
TOC-Sonic    .DEC
TOC-Density  .DEC
#
~A
1234.5000  0.2500  0.2000  0.5000  0.5000  1  1000.000  1.500  0.100
1235.0000  0.1235  -0.0500  1.0000  0.0000  0  0.012  0.000  0.200
1235.5000  1.0000  0.0000  0.0700  NaN  0  55.556  2.250  0.300
12345678.2500  0.0000  0.3333  1.0000  0.5000  1  0.000  0.000  -0.400
