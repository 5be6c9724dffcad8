~VERSION INFORMATION
VERS.    2.0
WRAP.    NO
~WELL INFORMATION
#MNEM.UNIT    DATA
#----- -----  ----------
STRT    .F    12345678.2500
STOP    .F    12345678.2500
STEP    .F    0.0000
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
#
~A
12345678.2500  0.0000  0.3333  1.0000  0.5000  1  0.000
