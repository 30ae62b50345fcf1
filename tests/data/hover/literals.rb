slept = 0
squiggly = <<~DOC
  time to sleep now
DOC
quoted = <<~'DOC'
  time to gets now
DOC
called = <<~DOC.strip
  time to sleep now #{slept}
DOC
plain = <<DOC
time to sleep now
DOC
dashed = <<-"DOC"
  time to gets now
  DOC
pair = [<<~ONE, <<-TWO].join
  sleep
ONE
  gets
  TWO
double = "time to sleep now"
single = 'time to gets now'
percent = %q(time to sleep now) + %Q[gets] + %(sleep)
words = %w[sleep gets] + %i[sleep]
symbol = :sleep
quoted_symbol = :"gets"
hash = { sleep: 1 }
regexp = /sleep/ =~ "x"
braced = %r{gets}i
character = ?s + `echo sleep`
# time to sleep now
=begin
sleep
gets
=end
slept += 1 # gets
puts [squiggly, quoted, called, plain, dashed, pair].join.size + slept
__END__
sleep
