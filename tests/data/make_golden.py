# Builds the expected object of golden.asm by hand from the instruction tables
# (independently of the assembler). Run from tests/data: python3 make_golden.py
def f5(v): v &= 0xFFFFF; return ''.join('0123456789ABCDEF'[(v >> (4*i)) & 15] for i in range(5))
items = [  # (label or None, digits or (prefix, width, patchOffset, baseOffset, target, suffix))
 ('START','D0'),(None,'AF0'),(None,'AAB'),(None,'BD4'),(None,'2F'),(None,'893'),(None,'00'),(None,'80810'),
 (None,'0123'),(None,'8405'),(None,'000'),(None,'900'),(None,('',2,0,0,'SKIP','')),(None,'AFC'),(None,'BCB'),
 (None,'80FF'),(None,'100'),(None,'81B3'),(None,'64000'),
 ('SKIP',('',3,0,0,'START','')),(None,'A70'),(None,'0E30'),(None,'8B8'),(None,'00'),(None,'818F04'),
 (None,'8187AF'),(None,'02'),(None,'19F1'),(None,'1F54321'),(None,'1502'),(None,'15D4'),(None,'16F'),
 (None,'8085F'),(None,'81A713'),(None,'04'),(None,'808BB'),(None,('',2,0,0,'FWD','')),(None,'81A720'),
 (None,('6',3,1,1,'FWD','')),(None,('7',3,1,4,'START','')),(None,'8D54321'),(None,'3454321'),(None,'8082114'),
 ('FWD',('34',5,2,0,'START','')),(None,('200681B580824',5,13,8,'START','CA07')),(None,'0'*10),(None,'01'),
]
labels = {}; addr = 26; layout = []
for label, d in items:
    if label: labels[label] = addr
    n = len(d) if isinstance(d, str) else len(d[0]) + d[1] + len(d[5])
    layout.append((addr, d)); addr += n
body = ''
for a, d in layout:
    if isinstance(d, str): body += d; continue
    prefix, w, p, b, target, suffix = d
    off = labels[target] - (a + b)
    assert abs(off) < (1 << (4*w-1))
    body += prefix + f5(off)[:w] + suffix
digits = '840584054383D2D4' + 'CCD20' + f5(addr - 21) + body
digits += '0' * (len(digits) % 2)
out = bytes(int(digits[2*k+1], 16) * 16 + int(digits[2*k], 16) for k in range(len(digits)//2))
open('golden.COD', 'wb').write(out)
print(addr, len(out))
