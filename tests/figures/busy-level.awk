# Prints a busy level file: 99 enemies streaming in from the right, firing
# harmless shots on rows the ship never reaches, and a last one far out that
# keeps the level going for minutes.
BEGIN {
  for (i = 0; i < 99; i++)
    printf "%d\r\n%d\r\n100\r\n%d\r\n%d\r\n0\r\n0\r\n0\r\n2\r\n20\r\n", 1300 + 30 * i, 350 + (i * 37) % 300, i % 8, -3 - i % 4
  printf "30000\r\n600\r\n100\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n-1\r\n"
}
