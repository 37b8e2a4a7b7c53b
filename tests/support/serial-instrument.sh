# The instrument behind the serial test port, reading commands on stdin and answering on stdout:
# "*IDN?" names it, ":BLK?" sends a 5-byte block, ":QUIET?" gets no answer, ":STALL" stops reading
# for a while (as a device holding CTS low would), anything else comes back after "=".
while IFS= read -r line; do
  case "$line" in
    "*IDN?") printf 'VQ,VQ51,SERIAL01,F1.00\n' ;;
    ":BLK?") printf '#15abcde\n' ;;
    ":QUIET?") ;;
    ":STALL") sleep 4 ;;
    *) printf '=%s\n' "$line" ;;
  esac
done
