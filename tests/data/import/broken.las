~VERSION
~W
 WELL. BROKEN : w
 LOC. X : l
~C
 DEPT.M : d
 GR.API : g
~A
 1000 1
 1001
