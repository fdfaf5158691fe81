#!/usr/bin/env bash
# Speaks the numbers 0 to 20 with espeak-ng, in English and in Mandarin, as
# clips of the built-in content: MathGame/Audio/Numbers/num_<n> (English) and
# MathGame/Audio/Numbers/zh/num_<n> (Mandarin), each a WAV and its descriptor
# with the spoken length; the stories' narration in Mandarin as
# Stories/Narration/<story>/<node>; and the picture books' page narration as
# StageResources/Books/<book>/p<page>.wav, padded with silence to the length
# that content/catalog.json states for it; and every lesson guide line that
# content/xmls/inGameText/Phrases.xml gives a voice, as
# MathGame/Audio/Guide/<voice> (English) and MathGame/Audio/Guide/zh/<voice>. All of it goes under OUT, laid out
# as content/ is; the build runs this (into build/generated/content).
# With --outputs it only prints the files it makes, relative to OUT, one a line.
# Usage: scripts/make_voices.sh OUT | --outputs
set -euo pipefail
(($# == 1)) || { echo "usage: make_voices.sh OUT | --outputs"; exit 2; }
listing=false
[[ $1 == --outputs ]] && listing=true
out=$1
$listing || command -v espeak-ng >/dev/null ||
  { echo "make_voices: espeak-ng is not installed"; exit 1; }

speak() {  # voice folder
  local voice=$1 folder=$2
  if $listing; then
    for n in $(seq 0 20); do echo "$folder/num_$n.wav"; echo "$folder/num_$n.audio.json"; done
    return
  fi
  folder=$out/$folder
  mkdir -p "$folder"
  for n in $(seq 0 20); do
    local wav="$folder/num_$n.wav" desc="$folder/num_$n.audio.json"
    espeak-ng -v "$voice" -s 140 -w "$wav.part" "$n"
    mv "$wav.part" "$wav"
    # espeak-ng writes 16-bit mono PCM with a 44-byte header.
    local rate bytes
    rate=$(od -An -tu4 -j24 -N4 "$wav" | tr -d ' ')
    bytes=$(($(stat -c %s "$wav") - 44))
    printf '{"type": "audio", "length": %s, "frequency": %s, "file": "num_%s.wav"}\n' \
      "$(awk -v b="$bytes" -v r="$rate" 'BEGIN { printf "%.6f", b / 2 / r }')" "$rate" "$n" >"$desc.part"
    mv "$desc.part" "$desc"
  done
}

describe() {  # wav descriptor: writes the descriptor of a WAV espeak-ng made
  local wav=$1 desc=$2 rate bytes
  # espeak-ng writes 16-bit mono PCM with a 44-byte header.
  rate=$(od -An -tu4 -j24 -N4 "$wav" | tr -d ' ')
  bytes=$(($(stat -c %s "$wav") - 44))
  printf '{"type": "audio", "length": %s, "frequency": %s, "file": "%s"}\n' \
    "$(awk -v b="$bytes" -v r="$rate" 'BEGIN { printf "%.6f", b / 2 / r }')" "$rate" \
    "$(basename "$wav")" >"$desc.part"
  mv "$desc.part" "$desc"
}

say_story() {  # story node text
  local folder=Stories/Narration/$1
  if $listing; then echo "$folder/$2.wav"; echo "$folder/$2.audio.json"; return; fi
  folder=$out/$folder
  local wav="$folder/$2.wav" desc="$folder/$2.audio.json"
  mkdir -p "$folder"
  espeak-ng -v cmn -s 130 -w "$wav.part" "$3"
  mv "$wav.part" "$wav"
  describe "$wav" "$desc"
}

le32() {  # value: four little-endian bytes
  local v=$1
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) \
    $(((v >> 24) & 255))
}

say_page() {  # book page seconds text
  local wav=StageResources/Books/$1/p$2.wav seconds=$3 rate=22050
  if $listing; then echo "$wav"; return; fi
  wav=$out/$wav
  mkdir -p "$(dirname "$wav")"
  # The catalogue states each clip's length, so the file is made exactly that long.
  local want=$(awk -v s="$seconds" -v r="$rate" 'BEGIN { printf "%d", s * r * 2 }')
  espeak-ng -v cmn -s 130 -w "$wav.part" "$4"
  [[ $(dd if="$wav.part" bs=1 skip=36 count=4 status=none) == data &&
    $(od -An -tu4 -j24 -N4 "$wav.part" | tr -d ' ') -eq $rate ]] ||
    { echo "make_voices: unexpected WAV layout from espeak-ng for $wav"; exit 1; }
  local have=$(($(stat -c %s "$wav.part") - 44))
  ((have <= want)) || { echo "make_voices: book $1 page $2 speaks longer than $seconds s"; exit 1; }
  head -c $((want - have)) /dev/zero >>"$wav.part"
  printf "$(le32 $((36 + want)))" | dd of="$wav.part" bs=1 seek=4 conv=notrunc status=none
  printf "$(le32 "$want")" | dd of="$wav.part" bs=1 seek=40 conv=notrunc status=none
  mv "$wav.part" "$wav"
}

# The voiced phrases, one "voice<TAB>en<TAB>zh" a line, line breaks spoken as pauses.
guide_lines() {
  python3 - "$(dirname "$0")/../content/xmls/inGameText/Phrases.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
for p in ET.parse(sys.argv[1]).getroot().iter("Phrase"):
    if p.get("voice"):
        say = lambda t: t.replace("\\n", " ")
        print(p.get("voice"), say(p.get("en")), say(p.get("zh")), sep="\t")
PY
}

say_guide() {  # voice language folder text
  local folder=MathGame/Audio/Guide$3
  if $listing; then echo "$folder/$1.wav"; echo "$folder/$1.audio.json"; return; fi
  folder=$out/$folder
  mkdir -p "$folder"
  espeak-ng -v "$2" -s 140 -w "$folder/$1.wav.part" "$4"
  mv "$folder/$1.wav.part" "$folder/$1.wav"
  describe "$folder/$1.wav" "$folder/$1.audio.json"
}

while IFS=$'\t' read -r voice en zh; do
  say_guide "$voice" en-us "" "$en"
  say_guide "$voice" cmn /zh "$zh"
done < <(guide_lines)

speak en-us MathGame/Audio/Numbers
speak cmn MathGame/Audio/Numbers/zh
say_story sample_story n1 "森林里住着小兔子和小熊，它们是好朋友。"
say_story sample_story n2 "小熊，我们一起去摘苹果吧！"
say_story sample_story n3 "好呀！一个、两个、三个，我们摘了三个苹果。"
say_story sample_story n4 "好朋友一起分享，真开心！"
say_story river_story r1 "小鸟飞到小河边，看见小兔子站在桥头。"
say_story river_story r2 "小兔子，别怕，我陪你慢慢过桥。"
say_story river_story r3 "一步、两步、三步，我过河啦！谢谢你，小鸟！"
say_story night_story s1 "天黑了，月亮升起来，星星一闪一闪。"
say_story night_story s2 "我来数星星：一、二、三、四、五！"
say_story night_story s3 "数完星星，我们该睡觉啦。晚安！"
say_page 1 1 6.0 "小猴子找到了一根香蕉。"
say_page 1 2 7.0 "又找到一根，一共两根香蕉。"
say_page 1 3 8.5 "小猴子和朋友分香蕉，真开心！"
say_page 2 1 5.5 "小鸭子走到池塘边。"
say_page 2 2 5.5 "一、二、三，跳进水里！"
say_page 2 3 4.5 "水里有三条小鱼。"
say_page 2 4 5.5 "小鸭子和小鱼一起玩。"
say_page 3 1 5.5 "小熊种下一棵小树。"
say_page 3 2 7.0 "小树长大了，结了五个苹果。"
say_page 3 3 7.5 "小熊摘下苹果，送给好朋友。"
$listing || echo "make_voices: numbers, guide lines, story and picture-book narration spoken"
