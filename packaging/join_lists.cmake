# cmake -DOUT=FILE -DFIRST=A -DSECOND=B -P join_lists.cmake
# Writes the lines of A, then those of B, into FILE (replaced whole).
file(READ ${FIRST} first)
file(READ ${SECOND} second)
file(WRITE ${OUT}.new "${first}${second}")
file(RENAME ${OUT}.new ${OUT})
