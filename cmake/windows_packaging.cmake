# The Windows zip (filled in below).
