# A Python host: reads the clock, writes the analog output, switches Num Lock on.
from systemepc import Instrument

with Instrument() as pc:  # the libsystemepc.so inside the package
    print(pc.title())
    print("seconds since midnight: %.3f" % pc.read("ead", 2))
    print("serial date-time: %.6f" % pc.read("ead", 1, family="c"))
    pc.write("sad", 0, 2.5)
    print("analog output read back: %g" % pc.read("rsad", 0, family="std"))
    pc.write("sb", 1, 1)  # Num Lock on
    print("Num Lock written: %d" % pc.read("rsb", 1))
    print('as text: "%s"' % pc.write("sad", "0", "12.345", family="text"))
