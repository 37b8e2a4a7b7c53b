# The instrument behind the serial test port, reading commands on stdin and answering on stdout:
# "*IDN?" names it, ":BLK?" sends a 5-byte block, ":QUIET?" gets no answer, ":HOLD" sends XOFF
# and answers "HELD" (a port opened for XON/XOFF then holds what it sends, until it is opened
# without), anything else comes back after "=".
while IFS= read -r line; do
  case "$line" in
    "*IDN?") printf 'VQ,VQ51,SERIAL01,F1.00\n' ;;
    ":BLK?") printf '#15abcde\n' ;;
    ":QUIET?") ;;
    ":HOLD") printf '\023HELD\n' ;;
    *) printf '=%s\n' "$line" ;;
  esac
done
